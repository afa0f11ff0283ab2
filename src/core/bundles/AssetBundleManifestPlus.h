#pragma once
// The asset-bundle manifest of one content build: JSON members "h", "v", "b", "s", "d".
#include "core/bundles/AssetBundleManifestData.h"

#include "runtime/ContentFormat.h"
#include "sdk/playfab/PlayFabError.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Talvorin {

class AssetBundleManifestPlus {
public:
    AssetBundleManifestPlus() = default;
    // Copies point their dependency lists into their own entries.
    AssetBundleManifestPlus(const AssetBundleManifestPlus& other);
    AssetBundleManifestPlus& operator=(const AssetBundleManifestPlus& other);
    AssetBundleManifestPlus(AssetBundleManifestPlus&&) noexcept = default;
    AssetBundleManifestPlus& operator=(AssetBundleManifestPlus&&) noexcept = default;

    const std::string& Hash() const { return hash; }
    std::int32_t Version() const { return version; }
    std::int32_t Build() const { return build; }
    const std::string& Segment() const { return segment; }
    const std::vector<AssetBundleManifestData>& Data() const { return data; }

    const AssetBundleManifestData* GetAssetBundleManifestData(std::string_view baseName) const;
    std::vector<AssetBundleManifestData> GetBackgroundDownloadData() const;
    void SetAllDependencies();
    std::string ToString() const;

    // Outside text (the backend's copy, the stored preference) is used only when every
    // bundle name is [a-z0-9-]+, every hash 32 hex digits and every dependency in range,
    // since names and hashes become file names and content keys. The reason otherwise.
    [[nodiscard]] std::optional<std::string> ValidateSafe() const;

    // Reads a manifest text through the serializer; none (logged) for a text that is not a
    // manifest or fails the safe form.
    static std::optional<AssetBundleManifestPlus> Read(std::string_view text, std::string_view what);
    static std::string Write(const AssetBundleManifestPlus& manifest);

    // Whether `candidate` may replace `current`; the first failing rule's client-side error.
    [[nodiscard]] static std::optional<PlayFab::PlayFabError>
    CheckAcceptable(const AssetBundleManifestPlus& candidate, const AssetBundleManifestPlus& current,
                    std::string_view applicationVersion,
                    const std::function<bool(const std::string&)>& playerIsInSegment);

    // The serializer's after-read hook that fills every entry's dependency list.
    static void RegisterProcessor();

    template <class S, class V>
    static void MireloVisit(S& self, V&& visitor) {
        using Manifest = Runtime::ContentFormat::Manifest;
        visitor(Manifest::kHash, self.hash);
        visitor(Manifest::kVersion, self.version);
        visitor(Manifest::kBuild, self.build);
        visitor(Manifest::kSegment, self.segment);
        visitor(Manifest::kEntries, self.data);
    }

    std::string hash;
    std::int32_t version = 0;
    std::int32_t build = 0;
    std::string segment;
    std::vector<AssetBundleManifestData> data;

private:
    bool mLinked = false;
};

} // namespace Talvorin
