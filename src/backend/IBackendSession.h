#pragma once
// What the request layer needs of the backend session and the login sequence, which live
// above it: ending the session and running (or joining) a login.

#include "sdk/playfab/PlayFabError.h"

#include "engine/core/Task.h"

#include <optional>

namespace Talvorin {

class IBackendSession {
public:
    virtual ~IBackendSession() = default;
    // Ends the backend session and resets the session state.
    virtual void LogOut() = 0;
    // Runs the login sequence or joins the running one; its error, or none.
    virtual Engine::Task<std::optional<PlayFab::PlayFabError>> InitiateLoginFlow(bool showLoadingBar) = 0;
};

} // namespace Talvorin
