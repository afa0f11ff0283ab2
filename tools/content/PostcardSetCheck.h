#pragma once

#include <vector>

#include "tools/content/AssetCollector.h"

namespace Content {

// The board game's postcard sets ("Assets/Content/BoardGame/PostcardSets.json"): every set has a
// name and at least one postcard. A set without postcards would open its loot box for nothing,
// so it fails the build, naming the set.
class PostcardSetCheck {
public:
    static constexpr const char* kSetsPath = "Assets/Content/BoardGame/PostcardSets.json";
    static void Run(const std::vector<std::vector<BundleAsset>>& bundles);
};

} // namespace Content
