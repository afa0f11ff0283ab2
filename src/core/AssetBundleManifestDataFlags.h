/*
 * Gives each flag its own bit, so 2 and 4 together make 6.
 */
#pragma once
#include <cstdint>

namespace Talvorin {

enum class AssetBundleManifestDataFlags : std::uint32_t {
    None = 0,
    InStreamingAssetsFolder = 1,
    DownloadInBackground = 2,
    Required = 4,
    ClientOnly = 8,
};

} // namespace Talvorin
