#pragma once

#include <string>
#include <string_view>

namespace Talvorin {

// The collection endpoint's addresses, both ending in "/event?" so the query follows directly.
class VareshAnalyticsEndpoints {
public:
    static std::string PRODUCTION();
    // Unencrypted, kept for reference only: nothing sends there.
    static std::string STAGING();
    // Events leave the device only over https, or plain http to this machine itself.
    static bool IsAllowed(std::string_view endpoint);
};

} // namespace Talvorin
