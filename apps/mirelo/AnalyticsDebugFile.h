#pragma once
// The debug log of every analytics event of a run: one JSON object a line,
// {"name", "attributes": {...}, "metrics": {...}}, members in the event's own order.
#include "core/analytics/IAnalyticsService.h"

#include <fstream>
#include <string>

namespace Talvorin {

class AnalyticsDebugFile final : public IAnalyticsService {
public:
    static constexpr const char* kFileName = "analytics-debug.jsonl";

    // Appends to `path` (created when missing).
    explicit AnalyticsDebugFile(const std::string& path);
    void RecordEvent(IAnalytic& analytic) override;
    // The line an event becomes, without its newline.
    static std::string Line(IAnalytic& analytic);

private:
    std::ofstream mOut;
    std::string mPath;
};

} // namespace Talvorin
