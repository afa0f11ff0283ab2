#pragma once

#include <string>

#include "narrative/Command.h"

namespace Tessel {

// Continues after the Label of that key in the same block; warns "Label not found: <key>".
class Jump : public Command {
public:
    std::string _targetLabel;

    void OnEnter() override;
};

} // namespace Tessel
