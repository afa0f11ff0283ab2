#pragma once
#include "core/bundles/AssetBundleManifestData.h"

#include <memory>
#include <optional>

namespace Engine {
class AssetBundle;
}

namespace Talvorin {

// A loaded bundle and the manifest entry of its name when it was registered (none when that
// manifest had no such entry).
struct AssetBundleData {
    std::shared_ptr<Engine::AssetBundle> bundle;
    std::optional<AssetBundleManifestData> manifestData;
};

} // namespace Talvorin
