#pragma once

#include "narrative/commands/Condition.h"

namespace Tessel {

// Leaves the innermost While loop: on after its End.
class Break : public Condition {
public:
    void OnEnter() override;
};

} // namespace Tessel
