#pragma once

#include <string_view>
#include <vector>

#include "engine/scenefile/SceneFieldSpec.h"
#include "engine/scenefile/SceneName.h"

namespace Engine {

// A command or event-handler type a scene file may use, with the fields it accepts.
struct SceneTypeSpec {
    enum class Nesting { None, Opens, Continues, Closes };

    std::string_view type;
    std::vector<SceneFieldSpec> fields;
    Nesting nesting = Nesting::None;
    bool isChoice = false; // adds an option that needs a target block
    bool isPriced = false;

    const SceneFieldSpec* Field(std::string_view name) const {
        for (const SceneFieldSpec& field : fields) {
            if (SameName(field.name, name))
                return &field;
        }
        return nullptr;
    }
};

} // namespace Engine
