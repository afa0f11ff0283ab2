/*
 * Runs the interactive Google sign-in as a coroutine over the shared StandInSignIn provider and
 * turns its outcome into a user or an exception. The configuration must be set first: SignIn
 * checks it before it starts the provider.
 */
#include "sdk/google/GoogleSignIn.h"

#include "sdk/signin/StandInSignIn.h"

namespace Google {

const char* StatusName(GoogleSignInException::ErrorCode status) {
    switch (status) {
    case GoogleSignInException::ErrorCode::Success: return "Success";
    case GoogleSignInException::ErrorCode::Canceled: return "Canceled";
    case GoogleSignInException::ErrorCode::DeveloperError: return "DeveloperError";
    case GoogleSignInException::ErrorCode::NetworkError: return "NetworkError";
    case GoogleSignInException::ErrorCode::InternalError: return "InternalError";
    case GoogleSignInException::ErrorCode::Error: return "Error";
    }
    // Reached only by a value outside the enum, such as one cast from an integer.
    return "Error";
}

// Returned by reference so that the caller can assign the pointer; while it is null, SignIn fails
// with DeveloperError.
std::unique_ptr<GoogleSignInConfiguration>& GoogleSignIn::Configuration() {
    static std::unique_ptr<GoogleSignInConfiguration> configuration;
    return configuration;
}

GoogleSignIn& GoogleSignIn::DefaultInstance() {
    static GoogleSignIn instance;
    return instance;
}

Engine::Task<GoogleSignInUser> GoogleSignIn::SignIn() {
    if (!Configuration() || !Configuration()->RequestAuthCode)
        throw GoogleSignInException(GoogleSignInException::ErrorCode::DeveloperError,
                                    "Google Sign-In is not configured for server auth codes");
    auto signIn = Providers::StandInSignIn::SignIn("google");
    const Providers::SignInOutcome outcome = co_await signIn;
    switch (outcome.kind) {
    // Backing out ends as a cancellation, not a GoogleSignInException, so callers can tell it from
    // a failure.
    case Providers::SignInOutcome::Kind::Cancelled: throw Engine::OperationCanceledException();
    case Providers::SignInOutcome::Kind::Failed:
        throw GoogleSignInException(GoogleSignInException::ErrorCode::Error, outcome.error);
    case Providers::SignInOutcome::Kind::Token: break;
    }
    mSignedIn = true;
    co_return GoogleSignInUser{outcome.token};
}

} // namespace Google
