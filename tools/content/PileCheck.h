#pragma once

#include <vector>

#include "tools/content/AssetCollector.h"

namespace Content {

// The card piles of the tarot card stage ("Assets/appdata/Dailies/TarotPiles.asset"): every
// pile the game looks up, once, each with at least one locator of numeric position, size and
// rotation. A pile the game could not lay cards on fails the build, naming pile and field.
class PileCheck {
public:
    static constexpr const char* kPilesPath = "Assets/appdata/Dailies/TarotPiles.asset";
    static void Run(const std::vector<std::vector<BundleAsset>>& bundles);
};

} // namespace Content
