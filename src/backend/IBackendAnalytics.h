#pragma once
// Where the request layer records its analytics events; the caller never waits for delivery.

namespace Analytics::Events {
class PlayFabErrorEvent;
}

namespace Talvorin {

class IBackendAnalytics {
public:
    virtual ~IBackendAnalytics() = default;
    virtual void RecordEvent(const Analytics::Events::PlayFabErrorEvent& event) = 0;
};

} // namespace Talvorin
