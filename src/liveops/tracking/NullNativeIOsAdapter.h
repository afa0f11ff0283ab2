#pragma once
// The bridge where there is no tracking authorization: it does nothing, and a request's
// completion never comes.

#include "liveops/tracking/INativeIOsAdapter.h"

namespace Talvorin {

class NullNativeIOsAdapter final : public INativeIOsAdapter {
public:
    void LogMessage(const std::string&) override {}
    void SetOnLogCallback(LogCallback) override {}
    bool ClearLoggingCallbacks() override { return true; }
    void LogToDevice(const std::string&) override {}
    int GetAppTrackingAuthorizationStatus() override { return 0; }
    void RequestTrackingAuthorizationWithCompletionHandler(ATTrackingStatusCallback) override {}
};

} // namespace Talvorin
