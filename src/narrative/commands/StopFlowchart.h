#pragma once

#include "narrative/Command.h"

namespace Tessel {

// Stops every block of its own flowchart when asked (scenes hold one flowchart); continues otherwise.
class StopFlowchart : public Command {
public:
    bool stopParentFlowchart = false;

    void OnEnter() override;
};

} // namespace Tessel
