#pragma once
#include <vector>

#include "engine/core/Vector2.h"

#include "narrative/Command.h"
#include "narrative/VariableData.h"

namespace Tessel {

// outValue = the curve at inValue.
class Curve : public Command {
public:
    FloatData inValue;
    Variable* outValue = nullptr;
    std::vector<Engine::Vector2> keys; // time, value; in time order

    void OnEnter() override;
};

} // namespace Tessel
