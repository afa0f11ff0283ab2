#pragma once
// What starts a block: the scene starting, the flowchart being enabled, a message, or an event
// of the player's input, the application or the frame. The input and frame handlers listen
// while their flowchart's object is enabled (EventHandlerHost drives them).

#include <cstdint>
#include <string>

namespace Tessel {

class Block;

class EventHandler {
public:
    enum class Kind {
        GameStarted,
        FlowchartEnabled,
        MessageReceived,
        KeyPressed,
        ApplicationState,
        UpdateTick,
        ObjectClicked,
        DragStarted,
        DragCancelled,
        DragEntered,
        DragExited,
        DragCompleted,
        Mouse,
        ButtonClicked,
        ToggleChanged,
        EndEdit,
    };

    explicit EventHandler(Kind kind) : mKind(kind) {}
    EventHandler(Kind kind, std::int32_t waitForFrames, std::string message)
        : mKind(kind), mWaitForFrames(waitForFrames), mMessage(std::move(message)) {}
    virtual ~EventHandler() = default;
    EventHandler(const EventHandler&) = delete;
    EventHandler& operator=(const EventHandler&) = delete;

    Kind GetKind() const { return mKind; }
    bool IsStartHandler() const { return mKind == Kind::GameStarted || mKind == Kind::FlowchartEnabled; }
    std::int32_t WaitForFrames() const { return mWaitForFrames; }
    const std::string& Message() const { return mMessage; }
    Block* ParentBlock() const { return mParentBlock; }
    void SetParentBlock(Block* block) { mParentBlock = block; }

    // False without a parent block or when its flowchart is not active; else the block starts.
    bool ExecuteBlock();
    // The parent block's name, for messages; empty without one.
    std::string BlockName() const;

    // While the flowchart's object is enabled: subscribed to the event's source.
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    // Once a frame, once per fixed step and late in the frame, while enabled.
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}

private:
    Kind mKind;
    std::int32_t mWaitForFrames = 1;
    std::string mMessage;
    Block* mParentBlock = nullptr;
};

} // namespace Tessel
