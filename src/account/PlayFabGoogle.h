#pragma once
// The Google server auth code for a Google login or link: a fresh interactive sign-in each time.

#include "account/ProviderToken.h"

#include "engine/core/Task.h"

namespace Google {
class GoogleSignIn;
}

namespace Talvorin {

class PlayFabGoogle {
public:
    // The product's OAuth web client id (a setting of the build).
    static constexpr const char* kWebClientId = "mirelo-web-client.apps.placeholder.invalid";

    static Google::GoogleSignIn& GetGoogleInstance();
    static Engine::Task<ProviderToken> GetGoogleToken();
};

} // namespace Talvorin
