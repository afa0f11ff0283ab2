#pragma once

#include "narrative/Variable.h"
#include "narrative/VariableOperand.h"
#include "narrative/commands/Condition.h"

namespace Tessel {

// The comparison of If, ElseIf and While: variable, operator and an operand of its type.
class VariableCondition : public Condition {
public:
    Variable* variable = nullptr;
    CompareOperator compareOperator = CompareOperator::Equals;
    VariableOperand value;

protected:
    bool EvaluateCondition() const { return variable && variable->Evaluate(compareOperator, value.Get()); }
};

} // namespace Tessel
