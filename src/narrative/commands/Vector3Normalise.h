#pragma once

#include "narrative/Command.h"
#include "narrative/VariableData.h"

namespace Tessel {

// vec3Out = vec3In scaled to length 1; a vector too short for that gives zero.
class Vector3Normalise : public Command {
public:
    Vector3Data vec3In;
    Variable* vec3Out = nullptr;

    void OnEnter() override;
};

} // namespace Tessel
