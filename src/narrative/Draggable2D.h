#pragma once
// A 2-D object of a story scene that the reader drags, such as a card onto a slot. It follows
// the pointer while dragged; dropped over one of its completion targets the drag is
// completed, anywhere else cancelled, and either may send it back to where the drag began
// over `returnDuration` seconds. Its events are heard by the scene's drag handlers, which
// name the targets (AddTarget).
//
// `useEventSystem` as for Clickable2D: through the input event system a UI object gets its
// drag from it and a world object only when no UI target lies in front.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/ui/PointerEventData.h"
#include "narrative/HoverCursor.h"
#include "narrative/ObjectPointer.h"

namespace Engine {
class GameObject;
}

namespace Tessel {

class Draggable2D : public Engine::Cloneable<Draggable2D>,
                    public Engine::IBeginDragHandler,
                    public Engine::IDragHandler,
                    public Engine::IEndDragHandler {
public:
    enum class DragState { Idle, Dragging, Returning };

    bool dragEnabled = true;
    bool returnOnCancelled = true;
    bool returnOnCompleted = true;
    float returnDuration = 1.0f;
    std::string hoverCursor; // content path of a cursor texture; empty keeps the cursor
    bool useEventSystem = true;
    // How far a press moves before it is a drag, in canvas-screen units.
    float dragThreshold = 10;

    Draggable2D() = default;
    // A copy takes the settings, never a drag in progress, its targets or listeners.
    Draggable2D(const Draggable2D& other);

    // The object's own, made with the defaults when it has none; none without an object.
    static Draggable2D* Ensure(Engine::GameObject* object);

    DragState GetDragState() const { return mState; }

    Engine::Event<Draggable2D&>& dragStarted() { return mDragStarted; }
    Engine::Event<Draggable2D&>& dragCancelled() { return mDragCancelled; }
    Engine::Event<Draggable2D&, Engine::GameObject&>& dragEntered() { return mDragEntered; }
    Engine::Event<Draggable2D&, Engine::GameObject&>& dragExited() { return mDragExited; }
    Engine::Event<Draggable2D&, Engine::GameObject&>& dragCompleted() { return mDragCompleted; }

    // An object the drag may pass over (entered, exited); `completes`: dropping on it
    // completes the drag. Added once per handler that names it.
    void AddTarget(Engine::GameObject& target, bool completes);
    void RemoveTarget(Engine::GameObject& target, bool completes);

    // The drag, from whichever input drives it; positions in canvas-screen units.
    void BeginDrag(Engine::Vector2 screen);
    void Drag(Engine::Vector2 screen);
    void EndDrag(Engine::Vector2 screen);

    void OnBeginDrag(Engine::PointerEventData& data) override;
    void OnDrag(Engine::PointerEventData& data) override;
    void OnEndDrag(Engine::PointerEventData& data) override;
    void Update() override;
    void OnDisable() override;

private:
    struct Target {
        Engine::Ref<Engine::GameObject> object;
        int passes = 0;    // handlers that hear it entered and exited
        int completes = 0; // handlers that hear a drop on it
        bool inside = false;
    };
    Engine::Routine ReturnToStart();
    void MoveTo(Engine::Vector3 position);

    Engine::Event<Draggable2D&> mDragStarted, mDragCancelled;
    Engine::Event<Draggable2D&, Engine::GameObject&> mDragEntered, mDragExited, mDragCompleted;
    std::vector<Target> mTargets;
    DragState mState = DragState::Idle;
    Engine::Vector3 mStartPosition;
    Engine::Vector3 mGrabOffset;
    Engine::Vector3 mPlaced; // where the last move put it
    Engine::RoutineHandle mReturn;
    ObjectPointer mPointer;
    Engine::Vector2 mPressAt;
    bool mPolledPress = false;
    HoverCursor mHover;
};

} // namespace Tessel
