#pragma once

#include <string>

#include "narrative/Command.h"

namespace Tessel {

// Stops the named block of its flowchart when it runs; continues.
class StopBlock : public Command {
public:
    std::string blockName;

    void OnEnter() override;
};

} // namespace Tessel
