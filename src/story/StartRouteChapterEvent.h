#pragma once

#include "story/RouteAnalytics.h"

namespace Talvorin {

// "chapter_start": a chapter started afresh (continuing records nothing).
class StartRouteChapterEvent : public RouteAnalytics {
public:
    explicit StartRouteChapterEvent(const IRouteInfo& routeInfo) : RouteAnalytics("chapter_start", routeInfo) {}
};

} // namespace Talvorin
