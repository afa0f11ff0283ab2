#pragma once

#include "narrative/Command.h"

namespace Tessel {

// Stops its own block.
class Stop : public Command {
public:
    void OnEnter() override { StopParentBlock(); }
};

} // namespace Tessel
