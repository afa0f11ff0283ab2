#pragma once

#include <vector>

#include "tools/content/AssetCollector.h"

namespace Content {

// The daily wheels the game spins ("Assets/appdata/Dailies/Wheels.asset"): a first-time wheel,
// eight buckets per wheel each holding an active prize, and prizes the wheel can grant (coins,
// keys, trinkets). A wheel the game could not spin fails the build, naming wheel and field.
class WheelCheck {
public:
    static constexpr const char* kWheelsPath = "Assets/appdata/Dailies/Wheels.asset";
    static void Run(const std::vector<std::vector<BundleAsset>>& bundles);
};

} // namespace Content
