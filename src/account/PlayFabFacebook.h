#pragma once
// The Facebook access token for a Facebook login or link: the current one while it is valid,
// else a login with read permissions.

#include "account/ProviderToken.h"

#include "engine/core/Task.h"

namespace Talvorin {

class PlayFabFacebook {
public:
    static bool ValidFaceBookToken();
    static Engine::Task<ProviderToken> GetFacebookToken();
    // Waits in 250 ms steps while the SDK still reports a login; always true.
    static Engine::Task<bool> WaitForFacebookLogOut();
};

} // namespace Talvorin
