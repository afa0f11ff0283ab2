#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "narrative/EventHandler.h"

namespace Engine {
class GameObject;
}

namespace Tessel {

class Draggable2D;

// The drag handlers (DragStarted, DragCancelled, DragEntered, DragExited, DragCompleted):
// start their block when that event of their draggable object happens; entered, exited and
// completed only with their target object (completed: dropped over it).
class DragHandler : public EventHandler {
public:
    DragHandler(Kind kind, Draggable2D* draggable, Engine::GameObject* target);

    Engine::Ref<Draggable2D> draggableObject;
    Engine::Ref<Engine::GameObject> targetObject; // none for started and cancelled

    // Its sources may outlive it.
    ~DragHandler() override { Stop(); }

    void OnEnable() override;
    void OnDisable() override { Stop(); }

private:
    void Stop();
    Engine::Subscription mListening;
    Engine::Ref<Draggable2D> mTargetOf; // whose target list holds ours
};

} // namespace Tessel
