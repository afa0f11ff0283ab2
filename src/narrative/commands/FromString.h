#pragma once

#include "narrative/Command.h"

namespace Tessel {

class Variable;

// Parses the text variable as a number into the integer or float out variable; text that is not
// one warns "Failed to parse as number: " + text and leaves the out variable as it was.
class FromString : public Command {
public:
    Variable* sourceString = nullptr;
    Variable* outValue = nullptr;

    void OnEnter() override;
};

} // namespace Tessel
