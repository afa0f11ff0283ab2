/*
 * Maps a bundle file name and version to a path under the data folder, and looks up, lists or
 * deletes what is there. It keeps no state: each answer comes from the file system at the time of
 * the call, and names are checked before they become part of a path.
 */
#include "engine/io/BundleCache.h"

#include "engine/core/Log.h"
#include "engine/io/Files.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace Engine {

std::string BundleCache::Folder() { return (fs::path(Files::PersistentDataPath()) / "bundles").string(); }

bool BundleCache::IsPlainFileName(std::string_view fileName) {
    return !fileName.empty() && fileName != "." && fileName != ".." && fileName.find('/') == std::string_view::npos &&
           fileName.find('\0') == std::string_view::npos;
}

std::string BundleCache::PathFor(std::string_view fileName, const Hash128& version) {
    if (!IsPlainFileName(fileName)) {
        return {};
    }
    return (fs::path(Folder()) / std::string(fileName) / version.ToString()).string();
}

bool BundleCache::IsVersionCached(std::string_view fileName, const Hash128& version) {
    // A refused name gives an empty path and so counts as not cached. File system errors also read
    // as false instead of throwing.
    std::string path = PathFor(fileName, version);
    std::error_code ec;
    return !path.empty() && fs::is_regular_file(path, ec);
}

std::vector<Hash128> BundleCache::CachedVersions(std::string_view fileName) {
    std::vector<Hash128> versions;
    if (!IsPlainFileName(fileName)) {
        return versions;
    }
    for (const auto& file : Files::List((fs::path(Folder()) / std::string(fileName)).string())) {
        // Files whose names do not parse as a version are skipped.
        if (auto version = Hash128::TryParse(fs::path(file).filename().string())) {
            versions.push_back(*version);
        }
    }
    return versions;
}

bool BundleCache::ClearAllCachedVersions(std::string_view fileName) {
    // Needed before the delete: an empty name would resolve to the cache folder itself, and ".."
    // to its parent.
    if (!IsPlainFileName(fileName)) {
        return false;
    }
    std::error_code ec;
    // A folder that does not exist is no error for remove_all, so clearing an uncached name
    // succeeds.
    fs::remove_all(fs::path(Folder()) / std::string(fileName), ec);
    if (ec) {
        Debug::LogError("BundleCache: cannot clear " + std::string(fileName) + ": " + ec.message());
    }
    return !ec;
}

bool BundleCache::ClearCache() {
    std::error_code ec;
    fs::remove_all(Folder(), ec);
    if (ec) {
        Debug::LogError("BundleCache: cannot clear the cache: " + ec.message());
    }
    return !ec;
}

} // namespace Engine
