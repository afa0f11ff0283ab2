#pragma once

#include "narrative/Command.h"

namespace Tessel {

class Variable;

// Stores the current priority depth in an integer variable; continues.
class TesselPriorityCount : public Command {
public:
    Variable* outVar = nullptr;

    void OnEnter() override;
};

} // namespace Tessel
