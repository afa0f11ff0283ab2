/*
 * Runs a list of commands as a loop that can pause and resume. Execute starts a run,
 * RunUntilWaiting carries it as far as it can go, and Step resumes it once mJumpToCommandIndex has
 * been set, where -1 means keep waiting. Commands and listeners may stop or restart the block from
 * inside a run, so after handing control to them the code checks mExecutionCount and mState before
 * going on. Reaching the end of the list and stopping a running block both finish in ReturnToIdle.
 */
#include "narrative/Block.h"

#include "engine/core/Log.h"
#include "narrative/BlockSignals.h"
#include "narrative/Flowchart.h"
#include "narrative/commands/Label.h"
#include "runtime/Ascii.h"

namespace Tessel {

Block::Block(Flowchart& flowchart, std::int32_t itemId, std::string blockName)
    : mFlowchart(&flowchart), mItemId(itemId), mBlockName(std::move(blockName)) {}

void Block::AddCommand(CommandPtr command) {
    command->SetParentBlock(this);
    command->SetCommandIndex(std::int32_t(mCommands.size()));
    mCommands.push_back(std::move(command));
}

void Block::SetHandler(std::unique_ptr<EventHandler> handler) {
    mHandler = std::move(handler);
    if (mHandler)
        mHandler->SetParentBlock(this);
}

std::int32_t Block::GetLabelIndex(std::string_view key) const {
    if (key.empty())
        return -1;
    for (const auto& command : mCommands) {
        // The cast gives null for other kinds of command, so only labels are compared.
        if (const auto* label = dynamic_cast<const Label*>(command.get());
            label && Runtime::Ascii::EqualsIgnoreCase(label->Key(), key))
            return command->CommandIndex();
    }
    return -1;
}

void Block::SetExecutionInfo() {
    for (std::size_t i = 0; i < mCommands.size(); ++i) {
        mCommands[i]->SetCommandIndex(std::int32_t(i));
        mCommands[i]->SetParentBlock(this);
    }
    mExecutionInfoSet = true;
}

void Block::Execute(std::int32_t commandIndex, std::function<void()> onComplete) {
    if (mState != ExecutionState::Idle) {
        Engine::Debug::LogWarning(mBlockName + " cannot be executed, it is already running.");
        return;
    }
    mLastOnCompleteAction = std::move(onComplete);
    if (!mExecutionInfoSet)
        SetExecutionInfo();
    ++mExecutionCount;
    // The state alone cannot reveal a restart: after a stop and a new Execute it is Executing
    // again, but the count is higher.
    const std::int32_t runCount = mExecutionCount;
    mState = ExecutionState::Executing;
    mActiveCommand = nullptr;
    mFlowchart->NoteExecuting(*this);
    BlockSignals::OnBlockStart().Invoke(*this);
    if (mExecutionCount != runCount || mState != ExecutionState::Executing)
        return; // a start listener stopped or restarted it
    // The start is treated as a jump, so the first command takes the same path as later ones.
    mJumpToCommandIndex = commandIndex;
    mRunIndex = 0;
    RunUntilWaiting(runCount);
}

void Block::Step(float deltaTime) {
    if (mState != ExecutionState::Executing)
        return;
    const std::int32_t runCount = mExecutionCount;
    // If a jump was already requested between frames, the tick is left out and the run moves on.
    if (mJumpToCommandIndex == -1 && mActiveCommand) {
        mActiveCommand->Tick(deltaTime);
        if (mExecutionCount != runCount || mState != ExecutionState::Executing)
            return;
    }
    if (mJumpToCommandIndex != -1)
        RunUntilWaiting(runCount);
}

void Block::RunUntilWaiting(std::int32_t runCount) {
    const std::int32_t count = std::int32_t(mCommands.size());
    while (true) {
        if (mJumpToCommandIndex == -1)
            return; // the active command waits
        if (mActiveCommand)
            mActiveCommand->SetExecuting(false);
        std::int32_t i = mJumpToCommandIndex;
        mJumpToCommandIndex = -1;
        // Passes over disabled and skipped commands: with command 1 disabled, a jump to 1 runs
        // command 2. This relies on each CommandIndex matching the command's place in the list.
        while (i >= 0 && i < count && (!mCommands[std::size_t(i)]->Enabled() || mCommands[std::size_t(i)]->IsSkipped()))
            i = mCommands[std::size_t(i)]->CommandIndex() + 1;
        // An index past the last command ends the run, which is also how a jump to kStopIndex
        // works.
        if (i < 0 || i >= count)
            break;
        mPreviousActiveCommandIndex = mActiveCommand ? mActiveCommand->CommandIndex() : -1;
        Command& command = *mCommands[std::size_t(i)];
        mActiveCommand = &command;
        mRunIndex = i;
        command.SetExecuting(true);
        BlockSignals::OnCommandExecute().Invoke(*this, command, i, count);
        if (mExecutionCount != runCount || mState != ExecutionState::Executing)
            return;
        command.Execute();
        if (mExecutionCount != runCount || mState != ExecutionState::Executing)
            return; // stopped, or stopped and started again, inside the command
    }
    if (mState == ExecutionState::Executing && mExecutionCount == runCount)
        ReturnToIdle();
}

void Block::Stop() {
    if (mActiveCommand) {
        mActiveCommand->SetExecuting(false);
        mActiveCommand->OnStopExecuting();
    }
    mJumpToCommandIndex = kStopIndex;
    if (mState == ExecutionState::Executing)
        ReturnToIdle();
}

void Block::ReturnToIdle() {
    mState = ExecutionState::Idle;
    if (mActiveCommand)
        mActiveCommand->SetExecuting(false);
    mActiveCommand = nullptr;
    mJumpToCommandIndex = -1;
    BlockSignals::OnBlockEnd().Invoke(*this);
    if (mLastOnCompleteAction) {
        // Moved out before the call, so the callback can execute this block again and store a new
        // completion.
        auto action = std::move(mLastOnCompleteAction);
        mLastOnCompleteAction = nullptr;
        action();
    }
}

} // namespace Tessel
