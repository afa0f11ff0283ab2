/*
 * Starts the handler's parent block from its first command, provided the flowchart is active.
 */
#include "narrative/EventHandler.h"

#include "engine/core/GameObject.h"
#include "narrative/Block.h"
#include "narrative/Flowchart.h"

namespace Tessel {

bool EventHandler::ExecuteBlock() {
    // A block given another handler since no longer answers to this one.
    if (!mParentBlock || mParentBlock->Handler() != this)
        return false;
    Flowchart* flowchart = mParentBlock->GetFlowchart();
    if (!flowchart || !flowchart->isActiveAndEnabled())
        return false;
    return flowchart->ExecuteBlock(mParentBlock, 0);
}

std::string EventHandler::BlockName() const { return mParentBlock ? mParentBlock->BlockName() : std::string(); }

} // namespace Tessel
