#pragma once

#include <memory>

#include "core/analytics/CompositeAnalyticsService.h"

namespace Talvorin {

// The sinks a build gets: Firebase and the collector when live; the logging sink when not live
// or in the editor.
class MireloAnalyticsServiceFactory {
public:
    static std::unique_ptr<CompositeAnalyticsService> Create();
};

} // namespace Talvorin
