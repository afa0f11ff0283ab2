#pragma once

#include "story/RouteAnalytics.h"

namespace Talvorin {

// "chapter_end": every recorded chapter completion.
class EndRouteChapterEvent : public RouteAnalytics {
public:
    explicit EndRouteChapterEvent(const IRouteInfo& routeInfo) : RouteAnalytics("chapter_end", routeInfo) {}
};

} // namespace Talvorin
