/*
 * Connects one event of a draggable object, chosen by the handler's kind, to a block. Started and
 * cancelled need no target; entered, exited and completed pass through a target filter and also
 * register the target with the draggable. Stop takes back both the subscription and the
 * registration.
 */
#include "narrative/handlers/DragHandler.h"

#include "engine/core/GameObject.h"
#include "narrative/Draggable2D.h"

namespace Tessel {

DragHandler::DragHandler(Kind kind, Draggable2D* draggable, Engine::GameObject* target)
    : EventHandler(kind), draggableObject(draggable), targetObject(target) {}

void DragHandler::OnEnable() {
    Draggable2D* draggable = draggableObject.Get();
    if (!draggable)
        return;
    // Compares identity, so an event about some other target of the same draggable does not start
    // this block.
    const auto onTarget = [this](Draggable2D&, Engine::GameObject& target) {
        if (&target == targetObject.Get())
            ExecuteBlock();
    };
    switch (GetKind()) {
    case Kind::DragStarted:
        mListening = draggable->dragStarted().Listen([this](Draggable2D&) { ExecuteBlock(); });
        return;
    case Kind::DragCancelled:
        mListening = draggable->dragCancelled().Listen([this](Draggable2D&) { ExecuteBlock(); });
        return;
    case Kind::DragEntered: mListening = draggable->dragEntered().Listen(onTarget); break;
    case Kind::DragExited: mListening = draggable->dragExited().Listen(onTarget); break;
    case Kind::DragCompleted: mListening = draggable->dragCompleted().Listen(onTarget); break;
    default: return;
    }
    if (Engine::GameObject* target = targetObject.Get()) {
        draggable->AddTarget(*target, GetKind() == Kind::DragCompleted);
        // Set only after a registration, so that Stop removes a target just when this handler
        // added one.
        mTargetOf = draggable;
    }
}

void DragHandler::Stop() {
    mListening.Dispose();
    Draggable2D* draggable = mTargetOf.Get();
    Engine::GameObject* target = targetObject.Get();
    // Either object may be gone by now, and the removal needs both. The flag is worked out as it
    // was for AddTarget, so both calls name the same kind of target.
    if (draggable && target)
        draggable->RemoveTarget(*target, GetKind() == Kind::DragCompleted);
    mTargetOf = nullptr;
}

} // namespace Tessel
