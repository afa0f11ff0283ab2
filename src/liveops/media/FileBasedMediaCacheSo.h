#pragma once
// A cache of downloaded media files under the persistent data folder: full at `cacheSize`
// counted files, and then emptied whole before the next download.

#include <string>
#include <vector>

#include "foundation/Fields.h"
#include "liveops/media/IFileBasedMediaCache.h"

namespace Talvorin {

struct FileBasedMediaCacheSo final : public IFileBasedMediaCache {
    std::int32_t cacheSize = 2;
    std::vector<std::string> fileTypes;
    std::vector<std::string> directoryNames;

    MIRELO_FIELDS(cacheSize, fileTypes, directoryNames)

    std::int32_t MaxItems() const override { return cacheSize; }
    bool IsFull() const override;
    bool Contains(const std::string& id) const override;
    void Clear() override;
    std::string GetFilePath(const std::string& id) const override;
    // A relative path without "..", lying directly in one of the listed folders; a content
    // path from outside becomes a file only then.
    bool IsCachePath(const std::string& id) const override;
};

} // namespace Talvorin
