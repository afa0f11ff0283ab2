#pragma once

#include <string_view>

#include "engine/scenefile/SceneCheckContext.h"
#include "engine/scenefile/SceneReadResult.h"

namespace Engine {

// Reads and checks one story scene file (docs/scenes.md). A file with any fault is refused
// whole; ids are never renumbered.
class SceneFileReader {
public:
    static constexpr std::string_view kFormat = "mirelo-scene/1";

    static SceneReadResult Read(std::string_view text, std::string_view file, const SceneCheckContext& context = {});
};

} // namespace Engine
