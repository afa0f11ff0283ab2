#pragma once

#include "narrative/Command.h"

namespace Tessel {

class Variable;

// outValue = the variable's value as substitution writes it.
class ToString : public Command {
public:
    Variable* variable = nullptr;
    Variable* outValue = nullptr;

    void OnEnter() override;
};

} // namespace Tessel
