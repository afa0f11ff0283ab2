/*
 * Builds a readable summary of a failed call, followed by its error details.
 */
#include "sdk/playfab/PlayFabError.h"

#include "sdk/playfab/PlayFabLogRedactor.h"

namespace PlayFab {

// A call refused for want of a session ends in "HTTP 0, NotLoggedIn (-1): Not Logged In" after its
// endpoint.
std::string PlayFabError::GenerateErrorReport() const {
    std::string report = ApiEndpoint.empty() ? std::string("PlayFab") : ApiEndpoint;
    report += ": HTTP " + std::to_string(HttpCode);
    if (!HttpStatus.empty())
        report += " " + HttpStatus;
    report += ", " + (ErrorName.empty() ? std::string(PlayFabErrorCodeName(Error)) : ErrorName);
    report += " (" + std::to_string(static_cast<std::int32_t>(Error)) + ")";
    if (!ErrorMessage.empty())
        report += ": " + ErrorMessage;
    for (const auto& [key, texts] : ErrorDetails)
        for (const auto& text : texts)
            report += "\n" + key + ": " + text;
    // Masked last, over the whole text, because messages and details can quote credentials.
    return PlayFabLogRedactor::Redact(report);
}

} // namespace PlayFab
