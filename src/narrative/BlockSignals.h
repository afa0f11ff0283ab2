#pragma once
// Raised by every block of every flowchart; subscribers run in subscription order.

#include "engine/core/Delegate.h"

namespace Tessel {

class Block;
class Command;

class BlockSignals {
public:
    static Engine::Event<Block&>& OnBlockStart();
    static Engine::Event<Block&>& OnBlockEnd();
    // block, command, command index, command count
    static Engine::Event<Block&, Command&, int, int>& OnCommandExecute();
};

} // namespace Tessel
