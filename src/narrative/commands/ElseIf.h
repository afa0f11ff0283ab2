#pragma once

#include "narrative/commands/VariableCondition.h"

namespace Tessel {

// Reached after a taken branch: on past the section's End; reached by a jump: as If.
class ElseIf : public VariableCondition {
public:
    void OnEnter() override;
};

} // namespace Tessel
