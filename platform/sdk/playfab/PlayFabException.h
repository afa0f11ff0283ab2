#pragma once
// What the backend client throws from a call it cannot even start.

#include <stdexcept>
#include <string>

namespace PlayFab {

enum class PlayFabExceptionCode {
    AuthContextRequired = 0,
    BuildError = 1,
    DeveloperKeyNotSet = 2,
    EntityTokenNotSet = 3,
    NotLoggedIn = 4,
    TitleNotSet = 5
};

class PlayFabException : public std::runtime_error {
public:
    PlayFabException(PlayFabExceptionCode code, const std::string& message) : std::runtime_error(message), Code(code) {}
    PlayFabExceptionCode Code;
};

} // namespace PlayFab
