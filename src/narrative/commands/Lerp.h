#pragma once

#include "narrative/Command.h"
#include "narrative/VariableData.h"
#include "runtime/Enum.h"

namespace Tessel {

// outValue = the interpolation from a to b at percentage (0..1).
class Lerp : public Command {
public:
    enum class Mode { Lerp, LerpUnclamped, LerpAngle };
    RUNTIME_NESTED_ENUM(Mode, Lerp, LerpUnclamped, LerpAngle)

    Mode mode = Mode::Lerp;
    FloatData a;
    FloatData b;
    FloatData percentage;
    Variable* outValue = nullptr;

    void OnEnter() override;
};

} // namespace Tessel
