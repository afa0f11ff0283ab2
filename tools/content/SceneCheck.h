#pragma once

#include <set>
#include <string>
#include <vector>

#include "tools/content/AssetCollector.h"

namespace Content {

// Reads every scene file of the build with the game's own scene reader, so a scene the game
// would refuse fails the build instead (the error names file, block, command and field).
class SceneCheck {
public:
    // `known`: every content path of the build in lower case; `builtinScenes`: scene names the
    // game's code provides.
    static void Run(const std::vector<std::vector<BundleAsset>>& bundles, const std::set<std::string>& known,
                    const std::set<std::string>& builtinScenes);
};

} // namespace Content
