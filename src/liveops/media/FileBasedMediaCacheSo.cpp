/*
 * Keeps no index in memory: fullness, lookup and clearing read the disk at each call, so files
 * added or removed elsewhere count at once. Ids are paths relative to the persistent data folder,
 * and callers pass them through IsCachePath before GetFilePath turns them into a file to write.
 */
#include "liveops/media/FileBasedMediaCacheSo.h"

#include <filesystem>

#include "engine/io/Files.h"
#include "foundation/Logger.h"

namespace Talvorin {
namespace {

namespace fs = std::filesystem;

fs::path Root() { return fs::path(Engine::Files::PersistentDataPath()); }

bool IsDirectory(const fs::path& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

} // namespace

// With a cacheSize of 2, one matching file in each of two folders gives a total of 2, which is
// full. Files that match no pattern are not counted, and Clear leaves them in place.
bool FileBasedMediaCacheSo::IsFull() const {
    std::int64_t total = 0;
    for (const auto& name : directoryNames) {
        const fs::path dir = Root() / name;
        if (!IsDirectory(dir))
            continue;
        for (const auto& pattern : fileTypes)
            total += static_cast<std::int64_t>(Engine::Files::List(dir.string(), pattern).size());
        if (total >= cacheSize)
            return true;
    }
    return false;
}

bool FileBasedMediaCacheSo::Contains(const std::string& id) const {
    const fs::path file = GetFilePath(id);
    std::error_code ec;
    return IsDirectory(file.parent_path()) && fs::is_regular_file(file, ec);
}

void FileBasedMediaCacheSo::Clear() {
    for (const auto& name : directoryNames) {
        const fs::path dir = Root() / name;
        if (!IsDirectory(dir))
            continue;
        for (const auto& pattern : fileTypes) {
            for (const auto& file : Engine::Files::List(dir.string(), pattern)) {
                // The first failed delete ends the whole pass, so files may remain after Clear
                // returns.
                if (auto status = Engine::Files::Delete(file); !status) {
                    Logger::LogError("Media cache: cannot delete " + file + ": " + status.error());
                    return;
                }
            }
        }
    }
}

// Joining does no checking, and an absolute id would replace the root, hence the need for
// IsCachePath first.
std::string FileBasedMediaCacheSo::GetFilePath(const std::string& id) const { return (Root() / id).string(); }

bool FileBasedMediaCacheSo::IsCachePath(const std::string& id) const {
    const fs::path path(id);
    if (id.empty() || path.is_absolute() || path.has_root_name() || path.has_root_directory())
        return false;
    for (const auto& part : path)
        if (part == ".." || part == ".")
            return false;
    if (!path.has_filename() || path.filename().string().empty())
        return false;
    const fs::path folder = path.parent_path().lexically_normal();
    for (std::string name : directoryNames) {
        // A path with a trailing slash compares unequal to one without: "news/" is cut to "news"
        // so that it matches the parent of "news/a.png". "news/sub/a.png" still fails, as its
        // parent is "news/sub".
        while (name.size() > 1 && name.back() == '/')
            name.pop_back();
        const fs::path listed = fs::path(name).lexically_normal();
        if (name.empty() || listed == "." || listed.is_absolute() || listed.empty())
            continue;
        if (folder == listed)
            return true;
    }
    return false;
}

} // namespace Talvorin
