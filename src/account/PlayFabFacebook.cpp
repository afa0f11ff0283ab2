/*
 * Wraps the Facebook SDK's login state and its callback-style login in tasks that account code can
 * await.
 */
#include "account/PlayFabFacebook.h"

#include "core/seams/PlayFabCustomErrors.h"
#include "foundation/Logger.h"
#include "sdk/facebook-login/FacebookLogin.h"

#include "engine/core/Tasks.h"

namespace Talvorin {

bool PlayFabFacebook::ValidFaceBookToken() {
    // The order matters: the login state and token are asked for only once the SDK reports that it
    // is initialized.
    return Facebook::FacebookLogin::Initialized() && Facebook::FacebookLogin::IsLoggedIn() &&
           !Facebook::FacebookLogin::CurrentAccessToken().empty();
}

Engine::Task<ProviderToken> PlayFabFacebook::GetFacebookToken() {
    if (ValidFaceBookToken())
        co_return ProviderToken::Of(Facebook::FacebookLogin::CurrentAccessToken(), std::nullopt);
    Engine::TaskCompletionSource<ProviderToken> done;
    Facebook::FacebookLogin::LogInWithReadPermissions({}, [done](const Facebook::LoginResult& result) mutable {
        if (!result.Error.empty() || result.Cancelled) {
            // The raw result may carry the token or the player's details: never logged.
            Logger::LogError("Facebook Auth Failed: " + result.Error);
            // A cancel takes precedence: if the result is cancelled and also has an error text,
            // the caller gets the cancel error.
            done.TrySetResult(ProviderToken::Of({}, result.Cancelled ? PlayFabCustomErrors::CancelError()
                                                                     : ProviderToken::UnknownError(result.Error)));
            return;
        }
        done.TrySetResult(ProviderToken::Of(Facebook::FacebookLogin::CurrentAccessToken(), std::nullopt));
    });
    auto answer = done.GetTask();
    co_return co_await answer;
}

Engine::Task<bool> PlayFabFacebook::WaitForFacebookLogOut() {
    // Waits before the first check, so even a finished logout costs 250 ms; one that completes
    // after 600 ms is noticed at about 750 ms. There is no time limit, so the logout must already
    // have been started.
    do {
        auto wait = Engine::Delay(250);
        co_await wait;
    } while (Facebook::FacebookLogin::IsLoggedIn());
    co_return true;
}

} // namespace Talvorin
