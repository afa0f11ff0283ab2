/*
 * Runs a sign-in with the "apple" provider as a coroutine and turns its outcome into a UserInfo
 * and an error code. Login starts the coroutine and gets no result back itself; the outcome
 * reaches the caller through the callback.
 */
#include "sdk/apple/SignInWithApple.h"

#include "sdk/signin/StandInSignIn.h"

#include "engine/core/Tasks.h"

namespace AppleAuth {

namespace {

constexpr int kCanceledCode = 1001;
constexpr int kFailedCode = 1000;

// The callback is taken by value so that the coroutine frame owns it across the co_await, after
// Login has returned.
Engine::Task<void> RunLogin(std::function<void(const UserInfo&, int)> callback) {
    auto signIn = Providers::StandInSignIn::SignIn("apple");
    const Providers::SignInOutcome outcome = co_await signIn;
    UserInfo info;
    int code = 0;
    switch (outcome.kind) {
    case Providers::SignInOutcome::Kind::Cancelled:
        info.error = "canceled";
        code = kCanceledCode;
        break;
    case Providers::SignInOutcome::Kind::Failed:
        info.error = outcome.error;
        code = kFailedCode;
        break;
    case Providers::SignInOutcome::Kind::Token: info.idToken = outcome.token; break;
    }
    if (callback)
        callback(info, code);
}

} // namespace

void SignInWithApple::Login(std::function<void(const UserInfo&, int)> callback) {
    Engine::Forget(RunLogin(std::move(callback)));
}

} // namespace AppleAuth
