#pragma once

#include <string_view>

namespace Talvorin {

// Keys whose values sign the player in: no sink sends them anywhere.
class AnalyticsPrivacy {
public:
    static bool IsWithheld(std::string_view key) { return key == "playfab_device_id"; }
};

} // namespace Talvorin
