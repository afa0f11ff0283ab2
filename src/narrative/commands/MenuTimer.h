#pragma once

#include "narrative/Command.h"

namespace Tessel {

class Block;

// Starts the choice dialog's timer: when it runs out, targetBlock starts; continues.
class MenuTimer : public Command {
public:
    float _duration = 1.0f;
    Block* targetBlock = nullptr;

    void OnEnter() override;
};

} // namespace Tessel
