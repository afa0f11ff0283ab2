#pragma once

#include "narrative/Command.h"

namespace Tessel {

class Variable;

// variable = a random float from min to max, both inclusive.
class RandomFloat : public Command {
public:
    Variable* variable = nullptr;
    float minValue = 0;
    float maxValue = 1;

    void OnEnter() override;
};

} // namespace Tessel
