#pragma once

#include "narrative/commands/VariableCondition.h"

namespace Tessel {

// Like If; its End jumps back to it, and a false condition leaves past that End.
class While : public VariableCondition {
public:
    void OnEnter() override;
    std::int32_t EndIndex() const { return MatchingEnd(); }
};

} // namespace Tessel
