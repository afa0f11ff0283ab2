/*
 * Puts a route position into an analytics event, as a chapter id, a character name and book and
 * chapter numbers.
 */
#include "story/RouteAnalytics.h"

#include "story/BookDataExtensions.h"
#include "story/NullRouteInfo.h"

namespace Talvorin {

RouteAnalytics::RouteAnalytics(std::string eventName, const IRouteInfo& routeInfo)
    : CustomAnalytic(std::move(eventName)) {
    AddRouteInfo(routeInfo);
}

void RouteAnalytics::AddRouteInfo(const IRouteInfo& routeInfo) {
    // A NullRouteInfo reports 0 for both numbers; for a real position the chapter counts from 1,
    // so Chapter() 0 is sent as 1.
    const bool none = NullRouteInfo::Is(routeInfo);
    const Characters character = routeInfo.Character();
    AddAttribute("chapter_id", BookDataExtensions::GetChapterString(routeInfo));
    AddMetric("book_index",
              none ? 0 : BookDataExtensions::ConvertBookIndexToBookNumber(character, routeInfo.StoryIndices().Book()));
    AddMetric("chapter_index", none ? 0 : routeInfo.StoryIndices().Chapter() + 1);
    AddAttribute("character_id", Runtime::EnumToString(character));
}

} // namespace Talvorin
