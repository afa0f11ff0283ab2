#pragma once
// The content formats as the pipeline writes them and the engine and the game read them: the
// bundle archive's index, the asset-bundle manifest with its entries and flags, and the folders
// the bundles are shipped in.

#include <cstdint>

namespace Runtime {

struct ContentFormat {
    // The folder below StreamingAssets and below the content server's manifest hash.
    static constexpr const char* kPlatformName = "android";
    static constexpr const char* kStreamingAssetsFolder = "StreamingAssets";

    // The member of every bundle archive that lists what it holds.
    struct BundleIndex {
        static constexpr const char* kFileName = "bundle.json";
        static constexpr const char* kName = "name";
        static constexpr const char* kAssets = "assets";
        static constexpr const char* kScenes = "scenes";
        static constexpr const char* kTemplates = "templates";
        static constexpr const char* kDependencies = "dependencies";
    };

    // The manifest, members in this order.
    struct Manifest {
        static constexpr const char* kFileName = "manifest.json";
        static constexpr const char* kHash = "h";
        static constexpr const char* kVersion = "v";
        static constexpr const char* kBuild = "b";
        static constexpr const char* kSegment = "s";
        static constexpr const char* kEntries = "d";
    };

    // One bundle's manifest entry, members in this order.
    struct ManifestEntry {
        static constexpr const char* kName = "n";
        static constexpr const char* kCrc = "c";
        static constexpr const char* kHash = "h";
        static constexpr const char* kDependencies = "d";
        static constexpr const char* kFlags = "f";
        static constexpr const char* kLength = "l";
    };

    // The bits of ManifestEntry::kFlags.
    struct ManifestFlags {
        static constexpr std::uint32_t kInStreamingAssetsFolder = 1;
        static constexpr std::uint32_t kDownloadInBackground = 2;
        static constexpr std::uint32_t kRequired = 4;
        static constexpr std::uint32_t kClientOnly = 8;
    };
};

} // namespace Runtime
