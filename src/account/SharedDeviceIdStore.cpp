/*
 * Keeps each app's id in a small file named after the app id, inside one folder that SetFolder can
 * move. Both names and contents pass the same character check, on reading as well as on writing.
 * Write prepares the folder before it stores or withdraws an id, and Read turns any failure into
 * an empty string.
 */
#include "account/SharedDeviceIdStore.h"

#include "foundation/Logger.h"

#include "engine/core/ResetRegistry.h"
#include "engine/io/Files.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

namespace Talvorin {

namespace {

constexpr std::size_t kMaxIdLength = 64;

std::string& FolderSetting() {
    static std::string folder = SharedDeviceIdStore::DefaultFolder();
    return folder;
}

const Engine::ResetRegistration kReset{"Talvorin.SharedDeviceIdStore",
                                       [] { FolderSetting() = SharedDeviceIdStore::DefaultFolder(); }};

bool IsIdChar(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-'; }

// Owner-only: the ids are login credentials for the apps that share them.
bool EnsureFolder(const std::string& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec)
        return false;
    // Set explicitly because create_directories leaves the mode of an existing folder alone.
    return ::chmod(folder.c_str(), 0700) == 0;
}

} // namespace

// A variable that is set but empty counts as unset. With neither variable the folder is relative
// to the working directory: "./talvorin/shared-ids".
std::string SharedDeviceIdStore::DefaultFolder() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    std::string base;
    if (xdg && *xdg)
        base = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home)
        base = std::string(home) + "/.local/share";
    else
        base = ".";
    return base + "/talvorin/shared-ids";
}

void SharedDeviceIdStore::SetFolder(std::string folder) { FolderSetting() = std::move(folder); }

const std::string& SharedDeviceIdStore::Folder() { return FolderSetting(); }

bool SharedDeviceIdStore::IsValidId(std::string_view id) {
    if (id.empty() || id.size() > kMaxIdLength)
        return false;
    for (const char c : id)
        if (!IsIdChar(c))
            return false;
    return true;
}

// The app id becomes a file name; as dots and slashes are refused, it cannot lead out of the
// folder.
bool SharedDeviceIdStore::IsValidAppId(std::string_view appId) { return IsValidId(appId); }

std::string SharedDeviceIdStore::Read(std::string_view appId) {
    if (!IsValidAppId(appId))
        return {};
    const auto text = Engine::Files::ReadAllText(Folder() + "/" + std::string(appId));
    if (!text.ok())
        return {};
    std::string id = *text;
    // The check below refuses line ends, so trailing ones are cut first: "ab-12" followed by a
    // newline reads as "ab-12".
    while (!id.empty() && (id.back() == '\n' || id.back() == '\r'))
        id.pop_back();
    return IsValidId(id) ? id : std::string();
}

bool SharedDeviceIdStore::Write(std::string_view appId, std::string_view id) {
    // An empty id passes, because it asks for the file to be removed.
    if (!IsValidAppId(appId) || (!id.empty() && !IsValidId(id)))
        return false;
    const std::string path = Folder() + "/" + std::string(appId);
    if (!EnsureFolder(Folder())) {
        Logger::LogWarning("SharedDeviceIdStore: cannot prepare the shared id folder");
        return false;
    }
    if (id.empty()) {
        const auto removed = Engine::Files::Delete(path);
        return removed.ok();
    }
    // Replaced in one step, so another app reading meanwhile does not see half an id.
    const auto written = Engine::Files::WriteAllTextAtomic(path, id, 0600);
    if (!written.ok()) {
        Logger::LogWarning("SharedDeviceIdStore: cannot write the shared id");
        return false;
    }
    return true;
}

} // namespace Talvorin
