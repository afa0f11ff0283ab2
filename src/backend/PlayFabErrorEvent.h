#pragma once
// The analytics event "playfab_error": one per failed backend attempt.

#include "sdk/playfab/PlayFabError.h"

#include <map>
#include <string>

namespace Analytics::Events {

class PlayFabErrorEvent {
public:
    static constexpr const char* kEventName = "playfab_error";
    // The count of an attempt that ended in an exception of the backend client.
    static constexpr int kExceptionCount = -42;

    PlayFabErrorEvent(const PlayFab::PlayFabError& error, int count);

    const std::string& eventName() const { return mEventName; }
    const std::map<std::string, std::string>& attributes() const { return mAttributes; }
    const std::map<std::string, double>& metrics() const { return mMetrics; }

    // "|key: text" for every text of every detail, back to back.
    static std::string FlattenDetails(const PlayFab::PlayFabError& error);

private:
    std::string mEventName = kEventName;
    std::map<std::string, std::string> mAttributes;
    std::map<std::string, double> mMetrics;
};

} // namespace Analytics::Events
