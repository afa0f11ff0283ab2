#pragma once
// An analytics service that keeps what a test looks at of each recorded event: `keep` turns an
// event into the test's own record, or none to pass it over.

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "core/analytics/IAnalyticsService.h"

namespace Testing {

template <class Record>
class RecordingAnalytics final : public Talvorin::IAnalyticsService {
public:
    using Keep = std::function<std::optional<Record>(Talvorin::IAnalytic&)>;

    RecordingAnalytics(std::vector<Record>& out, Keep keep) : mOut(out), mKeep(std::move(keep)) {}

    void RecordEvent(Talvorin::IAnalytic& analytic) override {
        if (auto record = mKeep(analytic))
            mOut.push_back(std::move(*record));
    }

private:
    std::vector<Record>& mOut;
    Keep mKeep;
};

} // namespace Testing
