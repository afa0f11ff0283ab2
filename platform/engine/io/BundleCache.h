#pragma once
// The local cache of downloaded bundles, in the data folder: one file per bundle file name
// and 128-bit version, at "bundles/<fileName>/<version>".

#include "engine/io/Hash128.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class BundleCache {
public:
    static std::string Folder();
    // Empty for a file name that is not a plain name (a folder part, "..", nothing): such a
    // name is never cached, so an address cannot steer a write outside the cache.
    static std::string PathFor(std::string_view fileName, const Hash128& version);

    static bool IsVersionCached(std::string_view fileName, const Hash128& version);
    static std::vector<Hash128> CachedVersions(std::string_view fileName);
    // Both return whether everything asked for is gone.
    static bool ClearAllCachedVersions(std::string_view fileName);
    static bool ClearCache();

    static bool IsPlainFileName(std::string_view fileName);
};

} // namespace Engine
