#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace Server {

// The service's date-time text: UTC with milliseconds, "2024-05-01T09:04:28.123Z".
class TimeText {
public:
    static std::string FromUnixMs(std::int64_t ms);
    // Accepts "YYYY-MM-DDTHH:MM:SS" with optional fraction and a "Z" or no zone (taken as UTC).
    static std::optional<std::int64_t> ToUnixMs(const std::string& text);
};

} // namespace Server
