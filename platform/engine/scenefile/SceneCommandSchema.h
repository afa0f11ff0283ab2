#pragma once
// Every command and event-handler type that story scenes may hold, and the types that are
// refused on purpose. The one table behind the content build's checks, the game's loader and
// docs/scenes.md.

#include <string_view>
#include <vector>

#include "engine/scenefile/SceneTypeSpec.h"

namespace Engine {

class SceneCommandSchema {
public:
    static const SceneTypeSpec* FindCommand(std::string_view type);
    static const SceneTypeSpec* FindHandler(std::string_view type);
    // Why a known but unsupported type is refused; empty for a type nobody knows.
    static std::string_view RefusalReason(std::string_view type);
    static const std::vector<SceneTypeSpec>& Commands();
    static const std::vector<SceneTypeSpec>& Handlers();
};

} // namespace Engine
