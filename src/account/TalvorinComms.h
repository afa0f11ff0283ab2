#pragma once
// The bridge to the device ids the maker's apps share with one another.

#include <array>
#include <string>
#include <string_view>

namespace Talvorin {

class TalvorinComms {
public:
    static constexpr std::string_view TLAppID = "themirelo";
    // The order in which shared ids are looked up; this app comes last.
    static constexpr std::array<std::string_view, 3> kAppIds = {"qov", "fernhollow", "themirelo"};

    static std::string GetOurSharedDeviceID();
    static void ShareOurDeviceID(const std::string& deviceID);
    static void ClearSharedDeviceID();
    // The first id an app shared, in kAppIds order; empty when none did.
    static std::string GetSharedDeviceID();
    static void DebugReset() {}
};

} // namespace Talvorin
