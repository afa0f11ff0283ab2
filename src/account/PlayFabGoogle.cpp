/*
 * Configures Google sign-in on first use, runs it, and folds the auth code or the exception thrown
 * into one ProviderToken, so callers check a value instead of catching.
 */
#include "account/PlayFabGoogle.h"

#include "core/seams/PlayFabCustomErrors.h"
#include "foundation/Logger.h"
#include "sdk/google/GoogleSignIn.h"

namespace Talvorin {

Google::GoogleSignIn& PlayFabGoogle::GetGoogleInstance() {
    // This is a reference to the SDK's own configuration slot. It is filled only while empty, and
    // before the default instance is fetched, so later calls keep the first settings.
    auto& configuration = Google::GoogleSignIn::Configuration();
    if (!configuration) {
        configuration = std::make_unique<Google::GoogleSignInConfiguration>();
        configuration->RequestIdToken = true;
        configuration->RequestAuthCode = true;
        configuration->UseGameSignIn = false;
        configuration->WebClientId = kWebClientId;
    }
    return Google::GoogleSignIn::DefaultInstance();
}

Engine::Task<ProviderToken> PlayFabGoogle::GetGoogleToken() {
    auto& instance = GetGoogleInstance();
    // An auth code can be redeemed only once, so the earlier session is dropped first and the
    // sign-in has to produce a new code.
    instance.SignOut();
    auto signIn = instance.SignIn();
    std::string authCode;
    std::optional<PlayFab::PlayFabError> error;
    try {
        const Google::GoogleSignInUser user = co_await signIn;
        authCode = user.AuthCode;
    } catch (const Engine::OperationCanceledException&) {
        error = PlayFabCustomErrors::CancelError();
    } catch (const Google::GoogleSignInException& e) {
        Logger::LogError(std::string("GetGoogleToken() - Exception from google sign-in:") + e.what());
        Logger::LogError(std::string("GetGoogleToken() - Got Error: ") + Google::StatusName(e.Status) + " " + e.what());
        error = ProviderToken::UnknownError(e.what());
    } catch (const std::exception& e) {
        Logger::LogError(std::string("GetGoogleToken() - Exception from google sign-in:") + e.what());
        // The message goes to the log only; the error handed to the caller carries an empty text.
        error = ProviderToken::UnknownError("");
    }
    co_return ProviderToken::Of(std::move(authCode), std::move(error));
}

} // namespace Talvorin
