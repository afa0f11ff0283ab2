#pragma once

#include "narrative/commands/Condition.h"

namespace Tessel {

// Closes a section; a While's End jumps back to its While.
class End : public Condition {
public:
    void OnEnter() override;
};

} // namespace Tessel
