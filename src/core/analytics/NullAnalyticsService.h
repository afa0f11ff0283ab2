/*
 * Accepts analytics events and discards them, leaving the analytic untouched.
 */
#pragma once

#include "core/analytics/IAnalyticsService.h"

namespace Talvorin {

class NullAnalyticsService final : public IAnalyticsService {
public:
    void RecordEvent(IAnalytic&) override {}
};

} // namespace Talvorin
