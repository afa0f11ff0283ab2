/*
 * Returns the stored identity token if there is one, otherwise runs the Apple sign-in and turns
 * its callback into a task, storing the new token on success.
 */
#include "account/PlayFabApple.h"

#include "core/seams/PlayFabCustomErrors.h"
#include "sdk/apple/SignInWithApple.h"

namespace Talvorin {

Engine::Task<ProviderToken> PlayFabApple::GetAppleIdToken() {
    if (ValidAppleToken())
        co_return ProviderToken::Of(mAppleIdentityToken, std::nullopt);
    static AppleAuth::SignInWithApple component;
    Engine::TaskCompletionSource<ProviderToken> done;
    component.Login([done](const AppleAuth::UserInfo& info, int errorCode) mutable {
        // Any error code, error text or missing token is reported as a cancel, so callers cannot
        // tell a failure from a player backing out.
        if (errorCode != 0 || !info.error.empty() || info.idToken.empty()) {
            done.TrySetResult(ProviderToken::Of({}, PlayFabCustomErrors::CancelError()));
            return;
        }
        mAppleIdentityToken = info.idToken;
        done.TrySetResult(ProviderToken::Of(info.idToken, std::nullopt));
    });
    auto answer = done.GetTask();
    co_return co_await answer;
}

} // namespace Talvorin
