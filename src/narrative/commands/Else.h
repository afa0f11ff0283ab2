#pragma once

#include "narrative/commands/Condition.h"

namespace Tessel {

// Reached after a taken branch: on past the section's End; reached by a jump: into its section.
class Else : public Condition {
public:
    void OnEnter() override;
};

} // namespace Tessel
