#pragma once

#include "narrative/Command.h"
#include "narrative/VariableData.h"
#include "runtime/Enum.h"

namespace Tessel {

// outValue = value clamped, wrapped or ping-ponged into lower..upper.
class Clamp : public Command {
public:
    enum class Mode { Clamp, Repeat, PingPong };
    RUNTIME_NESTED_ENUM(Mode, Clamp, Repeat, PingPong)

    Mode mode = Mode::Clamp;
    FloatData lower;
    FloatData upper;
    FloatData value;
    Variable* outValue = nullptr;

    void OnEnter() override;
};

} // namespace Tessel
