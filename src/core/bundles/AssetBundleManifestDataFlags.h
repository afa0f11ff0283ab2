/*
 * Names the delivery bits, each taken from the content format's constants so that a cast to the
 * stored integer matches; None asks for no bit.
 */
#pragma once
#include <cstdint>

#include "runtime/ContentFormat.h"

namespace Talvorin {

enum class AssetBundleManifestDataFlags : std::uint32_t {
    None = 0,
    InStreamingAssetsFolder = Runtime::ContentFormat::ManifestFlags::kInStreamingAssetsFolder,
    DownloadInBackground = Runtime::ContentFormat::ManifestFlags::kDownloadInBackground,
    Required = Runtime::ContentFormat::ManifestFlags::kRequired,
    ClientOnly = Runtime::ContentFormat::ManifestFlags::kClientOnly,
};

} // namespace Talvorin
