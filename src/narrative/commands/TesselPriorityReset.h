#pragma once

#include "narrative/Command.h"

namespace Tessel {

// Sets the priority depth back to 0; continues.
class TesselPriorityReset : public Command {
public:
    void OnEnter() override;
};

} // namespace Tessel
