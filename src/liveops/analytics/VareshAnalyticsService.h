#pragma once

#include <functional>
#include <string>

#include "core/analytics/IAnalyticsService.h"

namespace Talvorin {

// Sends each event as one fire-and-forget GET: the endpoint followed by the form-encoded
// envelope, attributes and metrics.
class VareshAnalyticsService final : public IAnalyticsService {
public:
    static constexpr int version = 3;
    using Sender = std::function<void(std::string url)>;

    // An endpoint that is neither https nor loopback http sends nothing (logged once).
    explicit VareshAnalyticsService(std::string endPoint, Sender sender = {});
    void RecordEvent(IAnalytic& analytic) override;

    // The query text the event is sent with (after the endpoint's "?").
    static std::string BuildQuery(IAnalytic& analytic);

private:
    std::string _endPoint;
    Sender mSender;
    bool mAllowed = false;
};

} // namespace Talvorin
