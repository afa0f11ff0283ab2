#pragma once

#include "narrative/Command.h"
#include "narrative/VariableData.h"

namespace Tessel {

// vec2 = vec3 without its z.
class Vector3ToVector2 : public Command {
public:
    Vector3Data vec3;
    Variable* vec2 = nullptr;

    void OnEnter() override;
};

} // namespace Tessel
