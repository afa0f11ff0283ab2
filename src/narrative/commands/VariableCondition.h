#pragma once

#include "narrative/Variable.h"
#include "narrative/commands/Condition.h"

namespace Tessel {

// The comparison of If, ElseIf and While: variable, operator and a literal of its type.
class VariableCondition : public Condition {
public:
    Variable* variable = nullptr;
    CompareOperator compareOperator = CompareOperator::Equals;
    VariableValue value;

protected:
    bool EvaluateCondition() const { return variable && variable->Evaluate(compareOperator, value); }
};

} // namespace Tessel
