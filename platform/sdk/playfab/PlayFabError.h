#pragma once
// The one error record of every failed backend call: the service's own errors and the
// client's (transport, parse, refused before sending).

#include "sdk/playfab/PlayFabErrorCode.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace PlayFab {

// Errors the client raises itself, before or instead of a call, carry this code (no code of
// the service is negative).
inline constexpr std::int32_t kClientSideErrorCode = -1;
// The message of a call refused for want of a session.
inline constexpr std::string_view kNotLoggedInMessage = "Not Logged In";

struct PlayFabError {
    std::int32_t HttpCode = 0;
    std::string HttpStatus;
    PlayFabErrorCode Error = PlayFabErrorCode::Success;
    std::string ErrorName;
    std::string ErrorMessage;
    std::map<std::string, std::vector<std::string>> ErrorDetails;
    std::string ApiEndpoint;

    // Endpoint, HTTP code and status, error name and code, message and details, with every
    // credential the client knows of masked.
    std::string GenerateErrorReport() const;
};

} // namespace PlayFab
