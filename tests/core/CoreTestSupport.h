#pragma once
// Shared set-up of the core's tests: the build's shipped bundles as the streaming assets,
// and bundles made on the spot in the local bundle cache.
#include "core/AssetBundleManifestPlus.h"

#include "tests/engine/io/BundleTestSupport.h"

#include "engine/io/BundleCache.h"
#include "engine/io/Files.h"
#include "engine/io/Hash128.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace CoreTest {

inline std::string BinaryDir() {
    const char* dir = std::getenv("MIRELO_BINARY_DIR");
    return dir ? dir : ".";
}

inline void UseShippedBundles() { Engine::Files::SetStreamingAssetsPath(BinaryDir() + "/apps/mirelo/StreamingAssets"); }

// Writes a bundle into the local cache at `hash`; returns the archive's path.
inline std::string CacheBundle(const IoTest::BundleSpec& spec, const std::string& hash) {
    auto version = Engine::Hash128::Parse(hash);
    std::string path = Engine::BundleCache::PathFor(spec.name + "_" + hash, version);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    IoTest::WriteBundle(path, spec);
    return path;
}

} // namespace CoreTest
