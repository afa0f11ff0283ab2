#pragma once
// The operand of SetVariable and the variable conditions: a literal of the variable's type, or
// another variable of that type whose current value is read each time the command runs.

#include "narrative/Variable.h"

namespace Tessel {

struct VariableOperand {
    VariableValue literal;
    const Variable* variable = nullptr;

    const VariableValue& Get() const { return variable ? variable->Value() : literal; }
};

} // namespace Tessel
