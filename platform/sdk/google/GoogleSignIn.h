#pragma once
// Google Sign-In stand-in: an interactive sign-in at the backend's stand-in Google provider.
// SignIn's task completes with the signed-in user (its server auth code in AuthCode), is
// cancelled when the player backs out, and faults with a GoogleSignInException on failure.

#include "engine/core/Task.h"

#include <memory>
#include <stdexcept>
#include <string>

namespace Google {

class GoogleSignInException : public std::runtime_error {
public:
    enum class ErrorCode { Success, Canceled, DeveloperError, NetworkError, InternalError, Error };
    GoogleSignInException(ErrorCode status, const std::string& message) : std::runtime_error(message), Status(status) {}
    ErrorCode Status;
};

const char* StatusName(GoogleSignInException::ErrorCode status);

struct GoogleSignInConfiguration {
    bool RequestIdToken = false;
    bool RequestAuthCode = false;
    bool UseGameSignIn = false;
    std::string WebClientId;
};

struct GoogleSignInUser {
    std::string AuthCode;
};

class GoogleSignIn {
public:
    // None until the game configures it.
    static std::unique_ptr<GoogleSignInConfiguration>& Configuration();
    static GoogleSignIn& DefaultInstance();

    Engine::Task<GoogleSignInUser> SignIn();
    void SignOut() { mSignedIn = false; }
    bool IsSignedIn() const { return mSignedIn; }

private:
    bool mSignedIn = false;
};

} // namespace Google
