#pragma once

#include <string_view>
#include <vector>

#include "engine/scenefile/SceneFieldKind.h"

namespace Engine {

// One field a command or handler type accepts.
struct SceneFieldSpec {
    std::string_view name;
    SceneFieldKind kind = SceneFieldKind::Text;
    bool required = false;
    std::vector<std::string_view> names; // an Enum's names; the types or kinds a reference field takes
};

} // namespace Engine
