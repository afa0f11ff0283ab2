#pragma once

#include <string>

#include "core/analytics/IAnalyticsService.h"

namespace Talvorin {

// The development sink: composes the event's lines with the envelope entries and keeps them
// to itself (nothing reaches the log).
class LoggerAnalyticsService final : public IAnalyticsService {
public:
    void RecordEvent(IAnalytic& analytic) override;
    const std::string& LastComposed() const { return mLastComposed; }

    static std::string Compose(const IAnalytic& analytic);

private:
    std::string mLastComposed;
};

} // namespace Talvorin
