#pragma once

#include "narrative/Command.h"
#include "narrative/Variable.h"

namespace Tessel {

// Applies the operator with the literal to the variable.
class SetVariable : public Command {
public:
    Variable* variable = nullptr;
    SetOperator setOperator = SetOperator::Assign;
    VariableValue value;

    void OnEnter() override;
};

} // namespace Tessel
