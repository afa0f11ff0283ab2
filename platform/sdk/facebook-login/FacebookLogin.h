#pragma once
// Facebook login stand-in: a login with read permissions at the backend's stand-in Facebook
// provider. The access token stays current until LogOut, as the real SDK keeps it.

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Facebook {

struct LoginResult {
    std::string Error;
    bool Cancelled = false;
    std::string RawResult;
};

class FacebookLogin {
public:
    static void Init() { Initialized() = true; }
    static bool& Initialized();
    static bool IsLoggedIn();
    // The current access token's text; empty while logged out.
    static const std::string& CurrentAccessToken();
    static void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                         std::function<void(const LoginResult&)> callback);
    static void LogOut();
};

} // namespace Facebook
