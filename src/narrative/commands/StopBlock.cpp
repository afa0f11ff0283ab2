/*
 * Looks up a block by name and stops it if it is running.
 */
#include "narrative/commands/StopBlock.h"

#include "narrative/Block.h"
#include "narrative/Flowchart.h"

namespace Tessel {

void StopBlock::OnEnter() {
    Block* self = ParentBlock();
    if (Flowchart* flowchart = GetFlowchart()) {
        Block* target = flowchart->FindBlock(blockName);
        // Stopping its own block ends the run here, so Continue must not follow.
        if (target == self) {
            StopParentBlock();
            return;
        }
        if (target && target->IsExecuting())
            target->Stop();
    }
    Continue();
}

} // namespace Tessel
