#pragma once

#include "narrative/Command.h"
#include "narrative/VariableData.h"

namespace Tessel {

// outValue = where value lies from a (0) to b (1), clamped to 0..1 when clampResult.
class InvLerp : public Command {
public:
    bool clampResult = true;
    FloatData a;
    FloatData b;
    FloatData value;
    Variable* outValue = nullptr;

    void OnEnter() override;
};

} // namespace Tessel
