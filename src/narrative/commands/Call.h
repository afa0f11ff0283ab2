#pragma once

#include <cstdint>
#include <string>

#include "narrative/Command.h"

namespace Tessel {

enum class CallMode : std::int32_t { Stop = 0, Continue = 1, WaitUntilFinished = 2, StopThenCall = 3 };

// Starts another block (at its startIndex, or its startLabel); waits with WaitUntilFinished.
class Call : public Command {
public:
    Block* targetBlock = nullptr;
    std::string startLabel;
    std::int32_t startIndex = 0;
    CallMode callMode = CallMode::Stop;

    void OnEnter() override;
};

} // namespace Tessel
