/*
 * Keeps the paths of the program's two folders and wraps POSIX file calls so that failures come
 * back as text instead of exceptions. The folder paths are worked out on first use and held in one
 * shared state that a reset clears. Atomic writes go through a temporary file and a rename; what a
 * killed process leaves behind is removed the next time the persistent folder is first used. The
 * state and the temporary-name counter have no lock, so calls that use them must not overlap
 * between threads.
 */
#include "engine/io/Files.h"

#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"
#include "runtime/ContentFormat.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <fnmatch.h>
#include <optional>
#include <unistd.h>

namespace fs = std::filesystem;

namespace Engine {
namespace {

// An empty optional means the default has not been worked out yet. `persistentCreated` covers both
// creating the folder and clearing its leftovers.
struct FolderState {
    std::optional<std::string> persistent;
    std::optional<std::string> streaming;
    bool persistentCreated = false;
};

FolderState& State() {
    static FolderState state;
    return state;
}

// Paths set by the caller are dropped too, so after a reset the defaults apply until they are set
// again.
ResetRegistration sReset{"Engine::Files", [] { State() = FolderState{}; }};

// Reads errno, so it must be called before any other call that could change it.
std::string ErrnoText(const std::string& what, const std::string& path) {
    return what + " " + path + ": " + std::strerror(errno);
}

std::string DefaultPersistentPath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is passed over, as it would make the data folder depend on the
    // working directory.
    if (xdg != nullptr && xdg[0] == '/') {
        return (fs::path(xdg) / "mirelo").string();
    }
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] != '\0') {
        return (fs::path(home) / ".local" / "share" / "mirelo").string();
    }
    return (fs::temp_directory_path() / "mirelo").string();
}

std::string DefaultStreamingPath() {
    std::error_code ec;
    // The link names the running binary, whatever the working directory. If it cannot be read, the
    // bare folder name is returned and resolves against the working directory.
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) {
        return Runtime::ContentFormat::kStreamingAssetsFolder;
    }
    return (exe.parent_path() / Runtime::ContentFormat::kStreamingAssetsFolder).string();
}

// A single write may take only part of the data: if 60 of 100 bytes are accepted, the next round
// offers the other 40. On false, errno still holds the failed write's reason.
bool WriteFully(int fd, const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// Flushing the file does not flush its name: the folder must be synced as well for a rename to
// survive a power loss. Failures are ignored, since the file is already in place by then. An empty
// `dir` stands for the working directory.
void SyncFolder(const fs::path& dir) {
    int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

std::string Files::PersistentDataPath() {
    auto& s = State();
    if (!s.persistent) {
        s.persistent = DefaultPersistentPath();
    }
    if (!s.persistentCreated) {
        std::error_code ec;
        fs::create_directories(*s.persistent, ec);
        // If the folder cannot be created the flag stays false, so the next call tries again; the
        // path is returned either way.
        s.persistentCreated = !ec;
        if (s.persistentCreated) {
            for (const std::string& path : RemoveLeftoverTemporaries(*s.persistent)) {
                Debug::Log("Removed the leftover of an interrupted write: " + path);
            }
        }
    }
    return *s.persistent;
}

void Files::SetPersistentDataPath(std::string dir) {
    auto& s = State();
    s.persistent = std::move(dir);
    // Makes the next PersistentDataPath call create and clear the new folder, even if an earlier
    // one was ready.
    s.persistentCreated = false;
}

std::string Files::StreamingAssetsPath() {
    auto& s = State();
    if (!s.streaming) {
        s.streaming = DefaultStreamingPath();
    }
    return *s.streaming;
}

void Files::SetStreamingAssetsPath(std::string dir) { State().streaming = std::move(dir); }

// Reads until end of file rather than asking for the size first, so a file that reports no size or
// grows meanwhile is still read to its end. An empty file gives an empty vector, not a failure.
IoResult<std::vector<std::uint8_t>> Files::ReadAllBytes(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return IoResult<std::vector<std::uint8_t>>::Failure(ErrnoText("cannot open", path));
    }
    std::vector<std::uint8_t> bytes;
    std::uint8_t buffer[64 * 1024];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            // Built before close, which may overwrite errno.
            auto failure = IoResult<std::vector<std::uint8_t>>::Failure(ErrnoText("cannot read", path));
            ::close(fd);
            return failure;
        }
        if (n == 0) {
            break;
        }
        bytes.insert(bytes.end(), buffer, buffer + n);
    }
    ::close(fd);
    return bytes;
}

IoResult<std::string> Files::ReadAllText(const std::string& path) {
    auto bytes = ReadAllBytes(path);
    if (!bytes) {
        return IoResult<std::string>::Failure(bytes.error());
    }
    return std::string(bytes->begin(), bytes->end());
}

// The order matters: write, flush, close, rename, then sync the folder. Until the rename `path` is
// untouched, so a failure at an earlier step leaves the old content as it was.
IoStatus Files::WriteAllBytesAtomic(const std::string& path, std::span<const std::uint8_t> bytes, unsigned mode) {
    fs::path target(path);
    fs::path dir = target.parent_path();
    std::error_code ec;
    if (!dir.empty()) {
        fs::create_directories(dir, ec);
        if (ec) {
            return IoStatus::Failure("cannot create folder " + dir.string() + ": " + ec.message());
        }
    }
    static unsigned counter = 0;
    // The process id and counter keep names apart between processes and calls, as in
    // "save.bin.tmp-812-3". RemoveLeftoverTemporaries parses this form, so the two must change
    // together.
    std::string tempPath = path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(++counter);
    int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, static_cast<mode_t>(mode));
    if (fd < 0) {
        return IoStatus::Failure(ErrnoText("cannot create temporary file for", path));
    }
    // Without the flush, the rename could reach the disk before the data and leave an empty or
    // partial file after a crash.
    bool written = WriteFully(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
    std::string error = written ? std::string() : ErrnoText("cannot write", path);
    // Some file systems report a failed write only at close. An earlier error is kept, as it names
    // the first cause.
    if (::close(fd) != 0 && written) {
        written = false;
        error = ErrnoText("cannot write", path);
    }
    if (written) {
        if (::rename(tempPath.c_str(), path.c_str()) != 0) {
            written = false;
            error = ErrnoText("cannot replace", path);
        }
    }
    if (!written) {
        ::unlink(tempPath.c_str());
        return IoStatus::Failure(error);
    }
    SyncFolder(dir);
    return IoStatus::Success();
}

IoStatus Files::WriteAllTextAtomic(const std::string& path, std::string_view text, unsigned mode) {
    return WriteAllBytesAtomic(path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), mode);
}

bool Files::Exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

IoStatus Files::Delete(const std::string& path) {
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
        return IoStatus::Failure(ErrnoText("cannot delete", path));
    }
    return IoStatus::Success();
}

std::vector<std::string> Files::List(const std::string& dir, std::string_view pattern) {
    std::vector<std::string> found;
    std::error_code ec;
    std::string pat(pattern);
    // An error while walking ends the loop, and the names found so far are returned.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) {
            continue;
        }
        std::string name = it->path().filename().string();
        // FNM_PERIOD makes a leading dot match only a literal dot, so "*" does not list ".hidden".
        if (::fnmatch(pat.c_str(), name.c_str(), FNM_PERIOD) == 0) {
            found.push_back(it->path().string());
        }
    }
    std::sort(found.begin(), found.end());
    return found;
}

// An existing `to` is replaced without notice, and a move to another file system fails, because
// rename does not copy.
IoStatus Files::Move(const std::string& from, const std::string& to) {
    if (::rename(from.c_str(), to.c_str()) != 0) {
        return IoStatus::Failure(ErrnoText("cannot move " + from + " to", to));
    }
    return IoStatus::Success();
}

std::vector<std::string> Files::RemoveLeftoverTemporaries(const std::string& dir) {
    std::vector<std::string> removed;
    for (const std::string& path : List(dir, "*.tmp-*-*")) {
        // "<name>.tmp-<pid>-<n>", the writer's own form; anything else is not ours to remove.
        const std::string name = fs::path(path).filename().string();
        const auto tmp = name.rfind(".tmp-");
        const auto dash = name.rfind('-');
        // In "save.bin.tmp-812-3" `tmp` is 8 and `dash` is 16, so the process id is the 3
        // characters from 13 and the number starts at 17. With no second dash, or nothing between
        // the two, `dash` is at most `tmp + 5`.
        if (tmp == std::string::npos || dash <= tmp + 5) {
            continue;
        }
        const std::string pid = name.substr(tmp + 5, dash - tmp - 5);
        const std::string number = name.substr(dash + 1);
        auto digits = [](const std::string& text) {
            // At most nine digits, so the value fits a 32-bit pid_t and stol cannot overflow.
            return !text.empty() && text.size() < 10 &&
                   std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
        };
        if (!digits(pid) || !digits(number)) {
            continue;
        }
        // A writer still running may be about to rename its file into place.
        const auto owner = static_cast<pid_t>(std::stol(pid));
        // Signal 0 sends nothing and only tests whether the process exists. Only ESRCH means it is
        // gone; EPERM means it runs under another user, and its file stays. Zero is excluded
        // because kill would take it as the caller's own process group.
        if (owner > 0 && ::kill(owner, 0) != 0 && errno == ESRCH && ::unlink(path.c_str()) == 0) {
            removed.push_back(path);
        }
    }
    return removed;
}

IoResult<std::string> Files::KeepAside(const std::string& path) {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    ::gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
    std::string base = path + ".corrupt-" + stamp;
    std::string aside = base;
    // Two failures within a second must not overwrite the first copy kept aside.
    for (int n = 1; Exists(aside); ++n) {
        aside = base + "-" + std::to_string(n);
    }
    auto moved = Move(path, aside);
    if (!moved) {
        return IoResult<std::string>::Failure(moved.error());
    }
    return aside;
}

} // namespace Engine
