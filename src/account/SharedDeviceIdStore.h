#pragma once
// Where the maker's apps leave the device ids they share: a folder holding one file per app id,
// each holding that app's id. Failures read as an empty id; nothing here throws.

#include <string>
#include <string_view>

namespace Talvorin {

class SharedDeviceIdStore {
public:
    // $XDG_DATA_HOME/talvorin/shared-ids, else ~/.local/share/talvorin/shared-ids.
    static std::string DefaultFolder();
    static void SetFolder(std::string folder);
    static const std::string& Folder();

    // 1 to 64 of [0-9A-Za-z-]; anything else is no id at all.
    static bool IsValidId(std::string_view id);
    static bool IsValidAppId(std::string_view appId);

    // The id shared under `appId`, or empty.
    static std::string Read(std::string_view appId);
    // Shares `id` under `appId` (an empty id withdraws it); false when it could not be written.
    static bool Write(std::string_view appId, std::string_view id);
};

} // namespace Talvorin
