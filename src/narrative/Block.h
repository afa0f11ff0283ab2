#pragma once
// A named list of commands run one after another. A run is stepped by its flowchart: commands
// that continue at once run back to back in the same step; a waiting command is polled once a
// frame (one check of the jump index) until it continues.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "narrative/Command.h"
#include "narrative/EventHandler.h"

namespace Tessel {

class Flowchart;

enum class ExecutionState : std::int32_t { Idle = 0, Executing = 1 };

class Block {
public:
    static constexpr std::int32_t kStopIndex = 2147483647;

    Block(Flowchart& flowchart, std::int32_t itemId, std::string blockName);

    std::int32_t ItemId() const { return mItemId; }
    const std::string& BlockName() const { return mBlockName; }
    const std::string& Description() const { return mDescription; }
    void SetDescription(std::string text) { mDescription = std::move(text); }
    Flowchart* GetFlowchart() const { return mFlowchart; }
    ExecutionState State() const { return mState; }
    bool IsExecuting() const { return mState == ExecutionState::Executing; }
    std::int32_t GetExecutionCount() const { return mExecutionCount; }
    Command* ActiveCommand() const { return mActiveCommand; }
    std::int32_t PreviousActiveCommandIndex() const { return mPreviousActiveCommandIndex; }
    const std::vector<CommandPtr>& CommandList() const { return mCommands; }
    EventHandler* Handler() const { return mHandler.get(); }

    void AddCommand(CommandPtr command);
    void ReserveCommands(std::size_t count) { mCommands.reserve(count); }
    void SetHandler(std::unique_ptr<EventHandler> handler);

    void SetJumpToCommandIndex(std::int32_t index) { mJumpToCommandIndex = index; }
    // Index of the first Label whose key equals `key` ignoring case; -1 when none.
    std::int32_t GetLabelIndex(std::string_view key) const;
    // Assigns every command's index and parent block.
    void SetExecutionInfo();

    // Warns "<name> cannot be executed, it is already running." when not idle.
    void Execute(std::int32_t commandIndex, std::function<void()> onComplete);
    void Stop();
    // One frame of a run: polls the waiting command and runs on when it continued.
    void Step(float deltaTime);

private:
    void RunUntilWaiting(std::int32_t runCount);
    void ReturnToIdle();

    Flowchart* mFlowchart;
    std::int32_t mItemId;
    std::string mBlockName;
    std::string mDescription;
    std::unique_ptr<EventHandler> mHandler;
    std::vector<CommandPtr> mCommands;
    ExecutionState mState = ExecutionState::Idle;
    Command* mActiveCommand = nullptr;
    std::function<void()> mLastOnCompleteAction;
    std::int32_t mPreviousActiveCommandIndex = -1;
    std::int32_t mJumpToCommandIndex = -1;
    std::int32_t mExecutionCount = 0;
    std::int32_t mRunIndex = 0; // the command the run stands at
    bool mExecutionInfoSet = false;
};

} // namespace Tessel
