#pragma once
// One set of backend credentials: the client's own, or a separate one for a second login.

#include <string>

namespace PlayFab {

class PlayFabAuthenticationContext {
public:
    std::string PlayFabId;
    std::string ClientSessionTicket;
    std::string EntityToken;
    std::string EntityId;
    std::string EntityType;

    bool IsClientLoggedIn() const { return !ClientSessionTicket.empty(); }
    bool IsEntityLoggedIn() const { return !EntityToken.empty(); }
    void ForgetAllCredentials();
};

} // namespace PlayFab
