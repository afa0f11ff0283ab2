/*
 * Answers questions about the machine and the application, and hands links to the desktop. The
 * device id and version live in one state object built on first use and replaced on reset. The id
 * is looked for in memory, then in its file, and only then made anew and stored. OpenURL checks
 * the address, then logs it or starts xdg-open in a detached process.
 */
#include "engine/io/Device.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"
#include "engine/io/Files.h"
#include "engine/io/Hash128.h"

#include <cstdlib>
#include <filesystem>
#include <random>
#include <sys/stat.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <unistd.h>

namespace Engine {
namespace {

constexpr const char* kDefaultVersion = "2.42";
constexpr const char* kDeviceIdFile = "device_id";

struct DeviceState {
    std::string deviceId;
    std::string version = kDefaultVersion;
};

DeviceState& State() {
    static DeviceState state;
    return state;
}

// Reset clears memory only: the id file stays on disk, and the next DeviceId call reads it again.
ResetRegistration sReset{"Engine::Device", [] { State() = DeviceState{}; }};

std::string NewDeviceId() {
    std::random_device random;
    auto part = [&random] {
        // Each draw gives 32 bits, so two fill one half: 1 on the left and 2 on the right give
        // 0x0000000100000002.
        return (static_cast<std::uint64_t>(random()) << 32) | static_cast<std::uint64_t>(random());
    };
    std::uint64_t high = part();
    std::uint64_t low = part();
    return Hash128(high, low).ToString();
}

bool HasScheme(const std::string& url) {
    std::size_t colon = url.find(':');
    if (colon == std::string::npos || colon == 0) {
        return false;
    }
    auto isAlpha = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    if (!isAlpha(url[0])) {
        return false;
    }
    for (std::size_t i = 1; i < colon; ++i) {
        char c = url[i];
        if (!isAlpha(c) && !(c >= '0' && c <= '9') && c != '+' && c != '-' && c != '.') {
            return false;
        }
    }
    return true;
}

// Returns the first executable match in PATH order, or an empty string. Empty entries are skipped,
// so "/a::/b" tries /a and then /b, never the current folder.
std::string FindInPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::string dirs = path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin";
    std::size_t start = 0;
    while (start <= dirs.size()) {
        std::size_t end = dirs.find(':', start);
        std::string dir = dirs.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!dir.empty()) {
            std::string candidate = dir + "/" + program;
            if (::access(candidate.c_str(), X_OK) == 0) {
                return candidate;
            }
        }
        if (end == std::string::npos) {
            break;
        }
        start = end + 1;
    }
    return {};
}

} // namespace

std::string Device::DeviceId() {
    auto& s = State();
    if (!s.deviceId.empty()) {
        return s.deviceId;
    }
    std::string path = Files::PersistentDataPath() + "/" + kDeviceIdFile;
    if (Files::Exists(path)) {
        auto text = Files::ReadAllText(path);
        std::string id = text ? *text : std::string();
        while (!id.empty() && (id.back() == '\n' || id.back() == '\r' || id.back() == ' ')) {
            id.pop_back();
        }
        // TryParse only judges the text; the id is returned as stored, letter case included. A
        // failed read arrives here as empty text and is handled like a damaged file.
        if (Hash128::TryParse(id)) {
            ::chmod(path.c_str(), 0600);
            s.deviceId = id;
            return s.deviceId;
        }
        // This must come before the write below, which would rename the new file over the old one.
        auto aside = Files::KeepAside(path);
        Debug::LogError("Device: the device id in " + path + " is unreadable; a new one is made" +
                        (aside ? ", the old file is kept as " + *aside : ""));
    }
    std::string id = NewDeviceId();
    auto written = Files::WriteAllTextAtomic(path, id, 0600);
    // Not fatal: the new id serves this run from memory, but the next run finds no file and makes
    // another.
    if (!written) {
        Debug::LogError("Device: cannot keep the device id: " + written.error());
    }
    s.deviceId = id;
    return s.deviceId;
}

std::string Device::DeviceModel() {
    utsname name{};
    if (::uname(&name) != 0) {
        return "unknown";
    }
    return name.machine;
}

std::string Device::OperatingSystem() {
    utsname name{};
    if (::uname(&name) != 0) {
        return "unknown";
    }
    return std::string(name.sysname) + " " + name.release;
}

std::string Device::ApplicationVersion() { return State().version; }
void Device::SetApplicationVersion(std::string version) { State().version = std::move(version); }

bool Device::IsHeadless() { return Application::IsHeadless(); }
void Device::SetHeadless(bool headless) { Application::SetHeadless(headless); }

void Device::OpenURL(const std::string& url) {
    if (!HasScheme(url)) {
        Debug::LogWarning("OpenURL: not an address: " + url);
        return;
    }
    if (IsHeadless()) {
        Debug::Log("OpenURL: " + url);
        return;
    }
    // Looked up before the fork, because getenv and string building are not allowed between fork
    // and exec.
    std::string opener = FindInPath("xdg-open");
    if (opener.empty()) {
        Debug::LogWarning("OpenURL: xdg-open not found; cannot open " + url);
        return;
    }
    // Double fork: the opener is adopted by init, so no child is left to reap. Only
    // async-signal-safe calls after fork; the address is one argument, never shell text.
    pid_t child = ::fork();
    if (child < 0) {
        Debug::LogError("OpenURL: cannot start xdg-open for " + url);
        return;
    }
    if (child == 0) {
        if (::fork() == 0) {
            char* const argv[] = {const_cast<char*>(opener.c_str()), const_cast<char*>(url.c_str()), nullptr};
            ::execv(opener.c_str(), argv);
            ::_exit(127);
        }
        ::_exit(0);
    }
    // Reaps the first child, which exits right after its own fork, so this wait is short and does
    // not depend on how long the opener runs.
    int status = 0;
    ::waitpid(child, &status, 0);
}

} // namespace Engine
