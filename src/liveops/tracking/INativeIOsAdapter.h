#pragma once
// The native bridge of the platforms that ask the player for tracking authorization.

#include <string>

namespace Talvorin {

class INativeIOsAdapter {
public:
    using ATTrackingStatusCallback = void (*)(int status);
    using LogCallback = void (*)(const char* text);

    virtual ~INativeIOsAdapter() = default;
    virtual void LogMessage(const std::string& text) = 0;
    virtual void SetOnLogCallback(LogCallback callback) = 0;
    virtual bool ClearLoggingCallbacks() = 0;
    virtual void LogToDevice(const std::string& text) = 0;
    virtual int GetAppTrackingAuthorizationStatus() = 0;
    virtual void RequestTrackingAuthorizationWithCompletionHandler(ATTrackingStatusCallback callback) = 0;
};

} // namespace Talvorin
