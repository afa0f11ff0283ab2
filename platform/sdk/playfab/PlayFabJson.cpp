/*
 * Converts date-times to the service's UTC text and back for the DateTime overloads of Write and
 * ReadValue.
 */
#include "sdk/playfab/PlayFabJson.h"

namespace PlayFab::Json {

std::string WriteDateTime(const Runtime::DateTime& value) {
    return value.ToUniversalTime().ToString("yyyy-MM-dd'T'HH:mm:ss.fff'Z'");
}

Runtime::DateTime ReadDateTime(const nlohmann::json& value) {
    // AssumeUniversal reads a text that names no zone as UTC, not as local time.
    auto parsed = Runtime::DateTime::Parse(value.get<std::string>(), Runtime::DateTimeStyles::AdjustToUniversal |
                                                                         Runtime::DateTimeStyles::AssumeUniversal);
    if (!parsed)
        throw std::invalid_argument("not a date-time: " + value.get<std::string>());
    return *parsed;
}

} // namespace PlayFab::Json
