#pragma once
// Stand-in for Firebase Cloud Messaging: the device's registration token, given by
// `--sdk push-token=TEXT`, reaches each handler attached for it.

#include <functional>
#include <optional>
#include <string>

namespace Firebase {

class FirebaseMessaging {
public:
    using TokenHandler = std::function<void(const std::string& token)>;
    static void SetToken(std::optional<std::string> token);
    // Called at once when a token is known, and again for every later token.
    static void AddTokenReceived(TokenHandler handler);
    static void ClearHandlers();
};

} // namespace Firebase
