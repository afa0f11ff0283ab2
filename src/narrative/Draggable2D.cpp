/*
 * Moves an object with the pointer through three states: idle, dragging and returning.
 * Event-system callbacks and the polling in Update both feed the same begin, drag and end calls,
 * and mPolledPress keeps the two from driving one drag together. Each move compares the pointer
 * with the targets and reports only changes of inside or outside; the drop then decides between
 * completed and cancelled and may start the return routine. Positions go through MoveTo, so that
 * mPlaced always holds the last place given during a drag.
 */
#include "narrative/Draggable2D.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/BoxCollider2D.h"

namespace Tessel {

Draggable2D* Draggable2D::Ensure(Engine::GameObject* object) {
    if (!object)
        return nullptr;
    if (auto* own = object->GetComponent<Draggable2D>())
        return own;
    return &object->AddComponent<Draggable2D>();
}

Draggable2D::Draggable2D(const Draggable2D& other)
    : Cloneable(other), dragEnabled(other.dragEnabled), returnOnCancelled(other.returnOnCancelled),
      returnOnCompleted(other.returnOnCompleted), returnDuration(other.returnDuration), hoverCursor(other.hoverCursor),
      useEventSystem(other.useEventSystem), dragThreshold(other.dragThreshold) {}

void Draggable2D::AddTarget(Engine::GameObject& target, bool completes) {
    // One entry per object, with a count for each use. A handler for passing and one for dropping
    // on the same object give passes 1 and completes 1, and the pointer crossing is still reported
    // once.
    auto it =
        std::find_if(mTargets.begin(), mTargets.end(), [&](const Target& t) { return t.object.Get() == &target; });
    if (it == mTargets.end())
        it = mTargets.insert(mTargets.end(), {Engine::Ref<Engine::GameObject>(&target), 0, 0, false});
    ++(completes ? it->completes : it->passes);
}

void Draggable2D::RemoveTarget(Engine::GameObject& target, bool completes) {
    auto it =
        std::find_if(mTargets.begin(), mTargets.end(), [&](const Target& t) { return t.object.Get() == &target; });
    if (it == mTargets.end())
        return;
    int& count = completes ? it->completes : it->passes;
    // Never below zero, so a removal too many cannot cancel a later add. The entry goes only when
    // both counts are zero, since the other kind of handler may still need it.
    count = std::max(0, count - 1);
    if (it->passes == 0 && it->completes == 0)
        mTargets.erase(it);
}

void Draggable2D::BeginDrag(Engine::Vector2 screen) {
    if (!dragEnabled || !isActiveAndEnabled() || mState == DragState::Dragging)
        return;
    if (mState == DragState::Returning) {
        // mStartPosition is kept here: catching the object halfway back must not make that halfway
        // point its new home. mPlaced already holds the spot the return had reached.
        StopRoutine(mReturn); // the drag began where the last one did
    } else {
        mPlaced = transform().position();
        mStartPosition = mPlaced;
    }
    // The gap between object and pointer at the grab. Drag adds it back, so the object does not
    // jump to centre itself on the pointer.
    mGrabOffset = mPlaced - ObjectPointer::ToSpaceOf(gameObject(), screen);
    mState = DragState::Dragging;
    // A drag that begins on a target exits it when it leaves.
    for (Target& t : mTargets)
        t.inside = t.object.Get() && ObjectPointer::Contains(*t.object.Get(), screen);
    mDragStarted.Invoke(*this);
}

void Draggable2D::Drag(Engine::Vector2 screen) {
    if (mState != DragState::Dragging)
        return;
    MoveTo(ObjectPointer::ToSpaceOf(gameObject(), screen) + mGrabOffset);
    // Copied: a handler's block may add or remove targets.
    const std::vector<Target> targets = mTargets;
    for (const Target& t : targets) {
        Engine::GameObject* object = t.object.Get();
        if (!object)
            continue;
        const bool inside = ObjectPointer::Contains(*object, screen);
        if (inside == t.inside)
            continue;
        // The live entry is updated before the event, and found by object because the list may
        // have changed since it was copied. Otherwise the next move would report the same crossing
        // again.
        for (Target& live : mTargets) {
            if (live.object.Get() == object)
                live.inside = inside;
        }
        if (inside)
            mDragEntered.Invoke(*this, *object);
        else
            mDragExited.Invoke(*this, *object);
    }
}

void Draggable2D::EndDrag(Engine::Vector2 screen) {
    if (mState != DragState::Dragging)
        return;
    // A last move to the drop point, so a target reached only now is reported as entered before it
    // is completed.
    Drag(screen);
    mState = DragState::Idle;
    // Gathered before any event is sent, as handlers may change mTargets. The references are
    // checked again below, so a target destroyed by an earlier handler is skipped.
    std::vector<Engine::Ref<Engine::GameObject>> completed;
    for (Target& t : mTargets) {
        t.inside = false;
        Engine::GameObject* object = t.object.Get();
        if (object && t.completes > 0 && ObjectPointer::Contains(*object, screen))
            completed.emplace_back(object);
    }
    if (completed.empty())
        mDragCancelled.Invoke(*this);
    for (const auto& target : completed) {
        if (Engine::GameObject* object = target.Get())
            mDragCompleted.Invoke(*this, *object);
    }
    const bool sendBack = completed.empty() ? returnOnCancelled : returnOnCompleted;
    if (!sendBack || !isActiveAndEnabled())
        return;
    // With no duration the routine's loop would not run and the object would stay where it was
    // dropped, so it is placed directly.
    if (returnDuration <= 0) {
        MoveTo(mStartPosition);
        return;
    }
    mState = DragState::Returning;
    mReturn = StartRoutine(ReturnToStart());
}

Engine::Routine Draggable2D::ReturnToStart() {
    // The return starts from where the drop left the object. With a duration of 1, it is a quarter
    // of the way home after 0.25 seconds.
    const Engine::Vector3 from = mPlaced;
    float elapsed = 0;
    while (elapsed < returnDuration) {
        co_await Engine::NextFrame{};
        elapsed += Engine::Time::DeltaTime();
        MoveTo(Engine::Vector3::Lerp(from, mStartPosition, elapsed / returnDuration));
    }
    mState = DragState::Idle;
}

void Draggable2D::OnBeginDrag(Engine::PointerEventData& data) {
    // The press position, not the current one, so the grab offset is measured where the reader
    // took hold.
    if (useEventSystem)
        BeginDrag(data.pressPosition);
}

void Draggable2D::OnDrag(Engine::PointerEventData& data) {
    if (useEventSystem && !mPolledPress)
        Drag(data.position);
}

void Draggable2D::OnEndDrag(Engine::PointerEventData& data) {
    if (useEventSystem && !mPolledPress)
        EndDrag(data.position);
}

void Draggable2D::Update() {
    const bool boxed = gameObject().GetComponent<Engine::BoxCollider2D>() != nullptr;
    // A UI object dragged through the event system gets OnDrag and the rest; here only its hover.
    const bool polled = boxed || !useEventSystem;
    const ObjectPointer::Frame frame = mPointer.Step(gameObject(), useEventSystem && boxed);
    if (polled) {
        if (frame.down) {
            mPolledPress = true;
            mPressAt = frame.position;
        }
        // A threshold of 10 is met by a press at (100, 100) that moves to (106, 108). The drag
        // begins at the press point, and the Drag below brings the object up to the pointer in the
        // same frame.
        if (mPolledPress && mState != DragState::Dragging && frame.held &&
            Engine::Vector2::Distance(frame.position, mPressAt) >= dragThreshold)
            BeginDrag(mPressAt);
        if (mPolledPress && mState == DragState::Dragging) {
            if (frame.up)
                EndDrag(frame.position);
            else if (frame.held)
                Drag(frame.position);
        }
        if (frame.up)
            mPolledPress = false;
    }
    // The cursor stays on while dragging even if the pointer is off the object.
    mHover.Set((frame.over || mState == DragState::Dragging) && dragEnabled && !hoverCursor.empty(), hoverCursor);
}

void Draggable2D::MoveTo(Engine::Vector3 position) {
    // A UI object is placed by its anchored position; layout would undo a plain move.
    // Its world position follows at the next layout, so the moves are counted from the last.
    if (auto* rect = dynamic_cast<Engine::RectTransform*>(&transform())) {
        // From a last place of (100, 50) to (130, 40) the anchored position changes by (30, -10).
        const Engine::Vector3 by = position - mPlaced;
        rect->SetAnchoredPosition(rect->anchoredPosition() + Engine::Vector2{by.x, by.y});
    } else {
        transform().SetPosition(position);
    }
    mPlaced = position;
}

void Draggable2D::OnDisable() {
    // Put down where it stood; a return in progress lands at once.
    if (mState == DragState::Returning) {
        StopRoutine(mReturn);
        MoveTo(mStartPosition);
    }
    mState = DragState::Idle;
    // A press still held when the object is enabled again does not count; a new one is needed.
    mPolledPress = false;
    mPointer.Clear();
    mHover.Set(false, hoverCursor);
}

} // namespace Tessel
