/*
 * Holds one manifest entry as plain values that a visitor can read or fill, plus pointers to the
 * entries it depends on. The visitor never sees the pointers, so they stay empty until
 * SetDependencies or SetDependencyList runs. The flag queries all come down to one bit test on the
 * raw flags.
 */
#pragma once
// One bundle of a content build: its name, checksum, content hash, dependencies, delivery
// flags and size (the members of Runtime::ContentFormat::ManifestEntry, in that order).
#include "core/bundles/AssetBundleManifestDataFlags.h"
#include "engine/io/Hash128.h"
#include "runtime/ContentFormat.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Talvorin {

class AssetBundleManifestData {
public:
    AssetBundleManifestData() = default;
    AssetBundleManifestData(std::string name, std::uint32_t crc, std::string hash, std::vector<std::int32_t> indices,
                            std::uint32_t flags, std::int64_t length);

    const std::string& Name() const { return name; }
    // Joins name and content hash, so an entry whose hash changes gets a new file name: "maps"
    // with hash "0a1b" gives "maps_0a1b".
    std::string FileName() const { return name + "_" + hash; }
    std::uint32_t CRC() const { return crc; }
    const std::string& Hash() const { return hash; }
    Engine::Hash128 Hash128() const { return Engine::Hash128::Parse(hash); }
    std::int64_t Length() const { return length; }
    const std::vector<std::int32_t>& Indices() const { return indices; }
    // Entries of the same manifest; valid while that manifest lives.
    const std::vector<const AssetBundleManifestData*>& Dependencies() const { return mDependencies; }
    void SetDependencyList(std::vector<const AssetBundleManifestData*> dependencies) {
        mDependencies = std::move(dependencies);
    }

    bool InStreamingAssetsFolder() const { return HasFlags(AssetBundleManifestDataFlags::InStreamingAssetsFolder); }
    bool DownloadInBackground() const { return HasFlags(AssetBundleManifestDataFlags::DownloadInBackground); }
    bool Required() const { return HasFlags(AssetBundleManifestDataFlags::Required); }
    bool ClientOnly() const { return HasFlags(AssetBundleManifestDataFlags::ClientOnly); }
    std::uint32_t RawFlags() const { return flags; }
    bool HasFlags(AssetBundleManifestDataFlags wanted) const { return HasFlags(static_cast<std::uint32_t>(wanted)); }
    // True only when every wanted bit is set: with flags 5, wanted 4 passes and wanted 6 fails,
    // because 5 & 6 is 4. Wanted 0, as in None, passes for any flags.
    bool HasFlags(std::uint32_t wanted) const { return (flags & wanted) == wanted; }

    void SetDependencies(const std::vector<AssetBundleManifestData>& data);
    std::string ToString() const;

    // S is deduced as const or mutable, so one member list can serve both writing and reading.
    template <class S, class V>
    static void MireloVisit(S& self, V&& visitor) {
        using Entry = Runtime::ContentFormat::ManifestEntry;
        visitor(Entry::kName, self.name);
        visitor(Entry::kCrc, self.crc);
        visitor(Entry::kHash, self.hash);
        visitor(Entry::kDependencies, self.indices);
        visitor(Entry::kFlags, self.flags);
        visitor(Entry::kLength, self.length);
    }

    std::string name;
    std::uint32_t crc = 0;
    std::string hash;
    std::vector<std::int32_t> indices;
    std::uint32_t flags = 0;
    std::int64_t length = 0;

private:
    // Not owned. Copying an entry copies these pointers, which still aim at the manifest it came
    // from.
    std::vector<const AssetBundleManifestData*> mDependencies;
};

} // namespace Talvorin
