/*
 * Abstract sink that receives one analytics event per call, by mutable reference.
 */
#pragma once

#include "core/analytics/IAnalytic.h"

namespace Talvorin {

class IAnalyticsService {
public:
    virtual ~IAnalyticsService() = default;
    virtual void RecordEvent(IAnalytic& analytic) = 0;
};

} // namespace Talvorin
