/*
 * Assembles the composite analytics service, choosing its sinks from the live and editor flags of
 * AnalyticsEnvironment.
 */
#include "liveops/analytics/MireloAnalyticsServiceFactory.h"

#include "core/analytics/AnalyticsEnvironment.h"
#include "core/analytics/LoggerAnalyticsService.h"
#include "liveops/analytics/FirebaseAnalyticsService.h"
#include "liveops/analytics/VareshAnalyticsEndpoints.h"
#include "liveops/analytics/VareshAnalyticsService.h"

namespace Talvorin {

std::unique_ptr<CompositeAnalyticsService> MireloAnalyticsServiceFactory::Create() {
    auto composite = std::make_unique<CompositeAnalyticsService>();
    if (AnalyticsEnvironment::IsLive())
        composite->Add(std::make_unique<FirebaseAnalyticsService>());
    // Outside the editor the collector is added even when not live. A live editor thus gets three
    // sinks, a live player build two, a non-live player build the collector and the logger, a
    // non-live editor the logger alone.
    if (AnalyticsEnvironment::IsLive() || !AnalyticsEnvironment::IsEditor())
        composite->Add(std::make_unique<VareshAnalyticsService>(VareshAnalyticsEndpoints::PRODUCTION()));
    if (!AnalyticsEnvironment::IsLive() || AnalyticsEnvironment::IsEditor())
        composite->Add(std::make_unique<LoggerAnalyticsService>());
    return composite;
}

} // namespace Talvorin
