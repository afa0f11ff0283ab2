#pragma once

#include "narrative/commands/VariableCondition.h"

namespace Tessel {

// True: continues into its section; false: on at the next ElseIf, Else or End of its indent.
class If : public VariableCondition {
public:
    void OnEnter() override;
};

} // namespace Tessel
