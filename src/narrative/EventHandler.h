#pragma once
// What starts a block: the scene starting, the flowchart being enabled, or a message.

#include <cstdint>
#include <string>

namespace Tessel {

class Block;

class EventHandler {
public:
    enum class Kind { GameStarted, FlowchartEnabled, MessageReceived };

    EventHandler(Kind kind, std::int32_t waitForFrames, std::string message)
        : mKind(kind), mWaitForFrames(waitForFrames), mMessage(std::move(message)) {}

    Kind GetKind() const { return mKind; }
    bool IsStartHandler() const { return mKind != Kind::MessageReceived; }
    std::int32_t WaitForFrames() const { return mWaitForFrames; }
    const std::string& Message() const { return mMessage; }
    Block* ParentBlock() const { return mParentBlock; }
    void SetParentBlock(Block* block) { mParentBlock = block; }

    // False without a parent block or when its flowchart is not active; else the block starts.
    bool ExecuteBlock();

private:
    Kind mKind;
    std::int32_t mWaitForFrames = 1;
    std::string mMessage;
    Block* mParentBlock = nullptr;
};

} // namespace Tessel
