#pragma once

#include "narrative/Command.h"
#include "narrative/VariableData.h"
#include "runtime/Enum.h"

namespace Tessel {

// outValue (an integer) = inValue rounded, ceiled or floored.
class ToInt : public Command {
public:
    enum class Function { Round, Ceil, Floor };
    RUNTIME_NESTED_ENUM(Function, Round, Ceil, Floor)

    Function function = Function::Round;
    FloatData inValue;
    Variable* outValue = nullptr;

    void OnEnter() override;
};

} // namespace Tessel
