#pragma once

#include "narrative/Command.h"
#include "narrative/VariableData.h"

namespace Tessel {

// outValue = function(inValue): Abs, Exp, Inv, Neg, Sign, Sqrt, Log, Round and Trig, by the maker's choice.
class UnaryMath : public Command {
public:
    using Function = float (*)(float);

    FloatData inValue;
    Variable* outValue = nullptr;
    Function function = nullptr;

    void OnEnter() override;
};

} // namespace Tessel
