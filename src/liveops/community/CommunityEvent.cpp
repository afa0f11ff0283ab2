/*
 * Copies an item's title, address and dates into a "community_event" analytics record, together
 * with the reason and content id.
 */
#include "liveops/community/CommunityEvent.h"

#include "core/analytics/DateTimeAnalyticsExtensions.h"

namespace Talvorin {

CommunityEvent::CommunityEvent(EventType reason, std::string_view contentId, const ICommunityItem& item)
    : CustomAnalytic("community_event") {
    AddAttribute("reason", Runtime::EnumToString(reason));
    AddAttribute("content_id", contentId);
    AddAttribute("attr1", item.Title);
    AddAttribute("attr2", item.Uri);
    // An item without a date sends no attribute for it, rather than an empty one.
    if (item.StartsOn)
        AddAttribute("start_date", DateTimeAnalyticsExtensions::FormattedForDatabaseStorage(*item.StartsOn));
    if (item.ExpiresOn)
        AddAttribute("end_date", DateTimeAnalyticsExtensions::FormattedForDatabaseStorage(*item.ExpiresOn));
}

} // namespace Talvorin
