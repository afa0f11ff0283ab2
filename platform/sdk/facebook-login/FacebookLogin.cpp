/*
 * Runs a sign-in with the "facebook" provider as a coroutine, keeps the token it yields and
 * reports a LoginResult to the callback. The token and the initialized flag are process-wide and
 * are both cleared by the registered reset. Init has to be called before IsLoggedIn can answer
 * true, whatever token is held.
 */
#include "sdk/facebook-login/FacebookLogin.h"

#include "sdk/signin/StandInSignIn.h"

#include "engine/core/ResetRegistry.h"
#include "engine/core/Tasks.h"

#include <memory>

namespace Facebook {

namespace {

// A function-local static, so it is constructed on first use whatever the order of static
// initialization.
std::string& Token() {
    static std::string token;
    return token;
}

const Engine::ResetRegistration kReset{"Facebook.FacebookLogin", [] {
                                           Token().clear();
                                           FacebookLogin::Initialized() = false;
                                       }};

Engine::Task<void> RunLogin(std::function<void(const LoginResult&)> callback) {
    auto signIn = Providers::StandInSignIn::SignIn("facebook");
    const Providers::SignInOutcome outcome = co_await signIn;
    LoginResult result;
    // Cancelling or failing leaves a token from an earlier login in place; only a new token
    // replaces it.
    switch (outcome.kind) {
    case Providers::SignInOutcome::Kind::Cancelled:
        result.Cancelled = true;
        result.RawResult = R"({"cancelled":true})";
        break;
    case Providers::SignInOutcome::Kind::Failed:
        result.Error = outcome.error;
        result.RawResult = R"({"error":"sign-in failed"})";
        break;
    case Providers::SignInOutcome::Kind::Token:
        // Stored before the callback runs, so the callback can already read it through
        // CurrentAccessToken. The result itself does not carry it.
        Token() = outcome.token;
        result.RawResult = R"({"granted_permissions":"public_profile"})";
        break;
    }
    if (callback)
        callback(result);
}

} // namespace

bool& FacebookLogin::Initialized() {
    static bool initialized = false;
    return initialized;
}

bool FacebookLogin::IsLoggedIn() { return Initialized() && !Token().empty(); }

const std::string& FacebookLogin::CurrentAccessToken() { return Token(); }

void FacebookLogin::LogInWithReadPermissions(const std::vector<std::string>&,
                                             std::function<void(const LoginResult&)> callback) {
    Engine::Forget(RunLogin(std::move(callback)));
}

// Leaves the initialized flag alone, so a new login needs no second Init.
void FacebookLogin::LogOut() { Token().clear(); }

} // namespace Facebook
