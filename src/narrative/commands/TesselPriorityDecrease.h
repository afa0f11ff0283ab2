#pragma once

#include "narrative/Command.h"

namespace Tessel {

// Lowers the priority depth by 1 (never below 0); continues.
class TesselPriorityDecrease : public Command {
public:
    void OnEnter() override;
};

} // namespace Tessel
