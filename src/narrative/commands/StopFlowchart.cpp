/*
 * Stops all blocks of its flowchart, this command's own included, and so returns without
 * continuing.
 */
#include "narrative/commands/StopFlowchart.h"

#include "narrative/Flowchart.h"

namespace Tessel {

void StopFlowchart::OnEnter() {
    if (stopParentFlowchart) {
        if (Flowchart* flowchart = GetFlowchart()) {
            flowchart->StopAllBlocks();
            return;
        }
    }
    Continue();
}

} // namespace Tessel
