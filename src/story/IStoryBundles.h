#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/bundles/AssetBundleManifestData.h"

namespace Talvorin {

// What the chapter flow asks of the bundles: the entries a scene bundle still lacks, and their
// download behind the progress dialog.
class IStoryBundles {
public:
    virtual ~IStoryBundles() = default;
    // None for a bundle the content does not list.
    virtual std::optional<std::vector<AssetBundleManifestData>> Missing(const std::string& bundle) = 0;
    virtual void Download(std::vector<AssetBundleManifestData> entries, std::function<void()> onSuccess,
                          std::function<void()> onFailure) = 0;
};

} // namespace Talvorin
