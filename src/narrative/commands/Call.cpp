/*
 * Starts a target block and, by call mode, stops, continues or holds the calling block. A missing
 * or already running target is skipped, and the caller then goes on in every mode, even the
 * stopping ones.
 */
#include "narrative/commands/Call.h"

#include "engine/core/Log.h"
#include "narrative/Block.h"
#include "narrative/Flowchart.h"

namespace Tessel {

void Call::OnEnter() {
    if (!targetBlock) {
        Continue();
        return;
    }
    if (targetBlock == ParentBlock()) {
        Continue(0); // a call of its own block starts it over
        return;
    }
    if (targetBlock->IsExecuting()) {
        Engine::Debug::LogWarning(targetBlock->BlockName() + " cannot be called/executed, it is already running.");
        Continue();
        return;
    }
    std::int32_t index = startIndex;
    if (!startLabel.empty()) {
        const std::int32_t label = targetBlock->GetLabelIndex(startLabel);
        // An unknown label falls back to startIndex.
        if (label >= 0)
            index = label;
    }
    Flowchart* flowchart = targetBlock->GetFlowchart();
    switch (callMode) {
    case CallMode::StopThenCall:
        StopParentBlock();
        flowchart->ExecuteBlock(targetBlock, index);
        return;
    case CallMode::Stop:
        flowchart->ExecuteBlock(targetBlock, index);
        StopParentBlock();
        return;
    case CallMode::Continue:
        flowchart->ExecuteBlock(targetBlock, index);
        Continue();
        return;
    // Continue runs as the target's completion callback, so this command holds its block until
    // then.
    case CallMode::WaitUntilFinished: flowchart->ExecuteBlock(targetBlock, index, [this] { Continue(); }); return;
    }
}

} // namespace Tessel
