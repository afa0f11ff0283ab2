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

    // Borrowed: the caller keeps `text` for as long as the document lives, so the document's
    // field texts may point into it instead of being copied (a loader that builds and drops
    // the document at once).
    enum class TextUse { Copied, Borrowed };

    static SceneReadResult Read(std::string_view text, std::string_view file, const SceneCheckContext& context = {},
                                TextUse use = TextUse::Copied);
};

} // namespace Engine
