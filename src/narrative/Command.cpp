/*
 * Ends a command, tells its block where to go next, and destroys commands according to where their
 * memory came from.
 */
#include "narrative/Command.h"

#include "narrative/Block.h"
#include "narrative/Flowchart.h"

namespace Tessel {

void CommandDelete::operator()(Command* command) const {
    if (!command)
        return;
    // The store owns a pooled command's memory, so only the destructor runs here.
    if (command->mPooled)
        command->~Command();
    else
        delete command;
}

Flowchart* Command::GetFlowchart() const { return mParentBlock ? mParentBlock->GetFlowchart() : nullptr; }

std::string Command::GetFlowchartLocalizationId() const {
    const Flowchart* flowchart = GetFlowchart();
    if (!flowchart)
        return {};
    return flowchart->LocalizationId().empty() ? flowchart->GetName() : flowchart->LocalizationId();
}

void Command::Continue() {
    // A late callback, after execution has ended, changes nothing; the overload taking an index
    // makes no such check.
    if (mIsExecuting)
        Continue(mCommandIndex + 1);
}

void Command::Continue(std::int32_t nextCommandIndex) {
    OnExit();
    if (mParentBlock)
        mParentBlock->SetJumpToCommandIndex(nextCommandIndex);
}

void Command::StopParentBlock() {
    OnExit();
    if (mParentBlock)
        mParentBlock->Stop();
}

} // namespace Tessel
