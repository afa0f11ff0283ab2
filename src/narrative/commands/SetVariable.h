#pragma once

#include "narrative/Command.h"
#include "narrative/Variable.h"
#include "narrative/VariableOperand.h"

namespace Tessel {

// Applies the operator with the operand (a literal or another variable) to the variable.
class SetVariable : public Command {
public:
    Variable* variable = nullptr;
    SetOperator setOperator = SetOperator::Assign;
    VariableOperand value;

    void OnEnter() override;
};

} // namespace Tessel
