#pragma once
// Sign in with Apple stand-in: a login at the backend's stand-in Apple provider. The callback
// gets the user info (identity token, or an error text) and an error code, 0 on success.

#include <functional>
#include <string>

namespace AppleAuth {

struct UserInfo {
    std::string idToken;
    std::string error;
};

class SignInWithApple {
public:
    void Login(std::function<void(const UserInfo& info, int errorCode)> callback);
};

} // namespace AppleAuth
