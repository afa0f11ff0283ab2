#pragma once
// The base of the story's chapter events: the chapter id, book and chapter numbers and the
// character of a route position.

#include <string>

#include "core/analytics/CustomAnalytic.h"
#include "story/IRouteInfo.h"

namespace Talvorin {

class RouteAnalytics : public CustomAnalytic {
protected:
    RouteAnalytics(std::string eventName, const IRouteInfo& routeInfo);

public:
    void AddRouteInfo(const IRouteInfo& routeInfo);
};

} // namespace Talvorin
