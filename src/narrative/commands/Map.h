#pragma once

#include "narrative/Command.h"
#include "narrative/VariableData.h"

namespace Tessel {

// outValue = value mapped linearly from the initial range to the new one.
class Map : public Command {
public:
    FloatData initialRangeLower;
    FloatData initialRangeUpper;
    FloatData value;
    FloatData newRangeLower;
    FloatData newRangeUpper;
    Variable* outValue = nullptr;

    void OnEnter() override;
};

} // namespace Tessel
