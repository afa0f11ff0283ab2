#pragma once

#include "narrative/Command.h"

namespace Tessel {

// Resets its flowchart's commands and/or variables to their start state; continues.
class Reset : public Command {
public:
    bool resetCommands = true;
    bool resetVariables = true;

    void OnEnter() override;
};

} // namespace Tessel
