#pragma once

#include <cstdint>

#include "narrative/Command.h"

namespace Tessel {

class Variable;

// variable = a random integer from min (inclusive) to max (exclusive).
class RandomInteger : public Command {
public:
    Variable* variable = nullptr;
    std::int32_t minValue = 0;
    std::int32_t maxValue = 10;

    void OnEnter() override;
};

} // namespace Tessel
