#pragma once

#include "narrative/Command.h"
#include "narrative/VariableData.h"

namespace Tessel {

// outValue = function(lhs, rhs): MinMax and Pow, by the maker's choice.
class BinaryMath : public Command {
public:
    using Function = float (*)(float, float);

    FloatData lhs;
    FloatData rhs;
    Variable* outValue = nullptr;
    Function function = nullptr;

    void OnEnter() override;
};

} // namespace Tessel
