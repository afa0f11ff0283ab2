#pragma once
// The analytics event "playfab_error": one per failed backend attempt.

#include "core/analytics/CustomAnalytic.h"
#include "sdk/playfab/PlayFabError.h"

#include <string>

namespace Analytics::Events {

class PlayFabErrorEvent : public Talvorin::CustomAnalytic {
public:
    static constexpr const char* kEventName = "playfab_error";
    // The count of an attempt that ended in an exception of the backend client.
    static constexpr int kExceptionCount = -42;

    PlayFabErrorEvent(const PlayFab::PlayFabError& error, int count);

    // "|key: text" for every text of every detail, back to back.
    static std::string FlattenDetails(const PlayFab::PlayFabError& error);
};

} // namespace Analytics::Events
