#pragma once

#include <memory>
#include <vector>

#include "core/analytics/IAnalyticsService.h"

namespace Talvorin {

// Hands each event to its services in the order they were added. One failing sink is logged
// and the others still receive the event.
class CompositeAnalyticsService final : public IAnalyticsService {
public:
    void Add(std::unique_ptr<IAnalyticsService> service);
    void RecordEvent(IAnalytic& analytic) override;
    std::size_t Count() const { return mServices.size(); }

private:
    std::vector<std::unique_ptr<IAnalyticsService>> mServices;
};

} // namespace Talvorin
