#pragma once

#include <vector>

#include "tools/content/AssetCollector.h"

namespace Content {

// The board game's avatar data ("Assets/Content/BoardGame/BoardGameAvatarData.json"): every
// avatar has an Idle and a Walk clip with a frame rate above 0, a known wrap, and frames that
// its sprite sheet has. A figure whose clip misses would stand still on the board, so the build
// fails, naming the avatar, the clip and the frame.
class BoardGameAvatarCheck {
public:
    static constexpr const char* kDataPath = "Assets/Content/BoardGame/BoardGameAvatarData.json";
    static void Run(const std::vector<std::vector<BundleAsset>>& bundles);
};

} // namespace Content
