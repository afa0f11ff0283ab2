#pragma once
// One step of a block. A command does its work in OnEnter and hands control back by calling
// Continue (at once, or later from Tick or a callback); until then its block waits.
//
// Who owns what: a block owns its commands (CommandPtr). A built scene's commands live in their
// flowchart's CommandStore; the texts they hold as views (a say's line, an option's text) point
// into the scene file's text, which the store keeps, or are copies in the store: both stay
// valid while the flowchart lives. A command made on its own (a test, a code-made stand-in) is
// an ordinary heap object, and its views point at whatever its maker keeps.

#include <cstdint>
#include <string>
#include <string_view>

#include "narrative/CommandPtr.h"

namespace Tessel {

class Block;
class Flowchart;
class IExecuteFast;

class Command {
public:
    virtual ~Command() = default;

    std::int32_t ItemId() const { return mItemId; }
    void SetItemId(std::int32_t id) { mItemId = id; }
    std::int32_t IndentLevel() const { return mIndentLevel; }
    void SetIndentLevel(std::int32_t level) { mIndentLevel = level; }
    std::int32_t CommandIndex() const { return mCommandIndex; }
    void SetCommandIndex(std::int32_t index) { mCommandIndex = index; }
    bool IsExecuting() const { return mIsExecuting; }
    void SetExecuting(bool executing) { mIsExecuting = executing; }
    bool Enabled() const { return mEnabled; }
    void SetEnabled(bool enabled) { mEnabled = enabled; }
    Block* ParentBlock() const { return mParentBlock; }
    void SetParentBlock(Block* block) { mParentBlock = block; }
    std::string_view TypeName() const { return {mTypeName, mTypeNameSize}; }
    // The name is not copied: it must outlive the command (the factory's own spelling does).
    void SetTypeName(std::string_view name) {
        mTypeName = name.data();
        mTypeNameSize = std::uint8_t(name.size()); // type names are short
    }

    Flowchart* GetFlowchart() const;
    // The flowchart's localization id, else its name, else "".
    std::string GetFlowchartLocalizationId() const;

    void Execute() { OnEnter(); }
    // Continues at the next command, when this one is still executing.
    void Continue();
    void Continue(std::int32_t nextCommandIndex);
    void StopParentBlock();

    virtual void OnEnter() {}
    virtual void OnExit() {}
    // Called each frame while the command is active and its block waits on it.
    virtual void Tick(float /*deltaTime*/) {}
    virtual void OnStopExecuting() {}
    virtual void OnReset() {}
    // Skipped when the block runs (Comment, Label).
    virtual bool IsSkipped() const { return false; }
    virtual IExecuteFast* AsExecuteFast() { return nullptr; }
    virtual std::string GetSummary() const { return {}; }

private:
    friend class CommandStore;
    friend struct CommandDelete;

    std::int32_t mItemId = -1;
    std::int32_t mIndentLevel = 0;
    std::int32_t mCommandIndex = 0;
    bool mIsExecuting = false;
    bool mEnabled = true;
    bool mPooled = false; // in a CommandStore, which frees the memory
    std::uint8_t mTypeNameSize = 0;
    Block* mParentBlock = nullptr;
    const char* mTypeName = nullptr; // a pointer and a byte of size: 8 bytes less a command
};

} // namespace Tessel
