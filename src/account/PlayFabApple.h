#pragma once
// The Sign in with Apple identity token for an Apple login or link, kept until cleared.

#include "account/ProviderToken.h"

#include "engine/core/Task.h"

#include <string>

namespace Talvorin {

class PlayFabApple {
public:
    static bool ValidAppleToken() { return !mAppleIdentityToken.empty(); }
    static Engine::Task<ProviderToken> GetAppleIdToken();
    static void AppleLogOut() { mAppleIdentityToken.clear(); }

private:
    static inline std::string mAppleIdentityToken;
};

} // namespace Talvorin
