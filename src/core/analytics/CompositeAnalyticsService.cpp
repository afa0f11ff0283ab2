/*
 * Forwards an event to a list of owned services, catching exceptions per service so that the loop
 * reaches the rest.
 */
#include "core/analytics/CompositeAnalyticsService.h"

#include <exception>
#include <string>

#include "foundation/Logger.h"

namespace Talvorin {

void CompositeAnalyticsService::Add(std::unique_ptr<IAnalyticsService> service) {
    // A null service is ignored, so RecordEvent can call each entry without a check.
    if (service) {
        mServices.push_back(std::move(service));
    }
}

void CompositeAnalyticsService::RecordEvent(IAnalytic& analytic) {
    for (auto& service : mServices) {
        try {
            service->RecordEvent(analytic);
        } catch (const std::exception& e) {
            Logger::LogError("CompositeAnalyticsService: a sink failed to record " + analytic.EventName() + ": " +
                             e.what());
        } catch (...) {
            Logger::LogError("CompositeAnalyticsService: a sink failed to record " + analytic.EventName());
        }
    }
}

} // namespace Talvorin
