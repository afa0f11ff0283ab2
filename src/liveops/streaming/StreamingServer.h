#pragma once

#include <string>

namespace Talvorin {

// A lobby server: its base address (ending in "/v5"), the instance id the game presents, a name.
struct StreamingServer {
    std::string Url;
    std::string Id;
    std::string Name;

    bool operator==(const StreamingServer&) const = default;

    // The settings' lobby base and id.
    static StreamingServer Live();
    // Never used by a live build; kept so the list names both.
    static StreamingServer Staging();
};

} // namespace Talvorin
