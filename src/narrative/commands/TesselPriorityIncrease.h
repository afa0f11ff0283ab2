#pragma once

#include "narrative/Command.h"

namespace Tessel {

// Raises the priority depth by 1; continues.
class TesselPriorityIncrease : public Command {
public:
    void OnEnter() override;
};

} // namespace Tessel
