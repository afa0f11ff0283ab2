#include "narrative/ObjectPointer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/BoxCollider2D.h"
#include "engine/world/Camera.h"

namespace Tessel {

namespace {

const Engine::RectTransform* RectOf(const Engine::GameObject& object) {
    return dynamic_cast<const Engine::RectTransform*>(&object.transform());
}

// Whether a UI target of the current event system lies under the point: the system takes
// that press, so a world object behind gets none.
bool UiUnder(Engine::Vector2 screen) {
    const Engine::EventSystem* system = Engine::EventSystem::current();
    return system && system->isActiveAndEnabled() && !system->RaycastAll(screen).empty();
}

} // namespace

Engine::Vector3 ObjectPointer::ToSpaceOf(const Engine::GameObject& object, Engine::Vector2 screen) {
    const float z = object.transform().position().z;
    if (!RectOf(object)) {
        if (const Engine::Camera* camera = Engine::Camera::main()) {
            const Engine::Vector3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
            return {world.x, world.y, z};
        }
    }
    return {screen.x, screen.y, z};
}

bool ObjectPointer::Contains(const Engine::GameObject& object, Engine::Vector2 screen) {
    if (!object.activeInHierarchy())
        return false;
    const auto* collider = object.GetComponent<Engine::BoxCollider2D>();
    // A collider switched off takes no presses, whatever is drawn there.
    if (collider && !collider->enabled())
        return false;
    // A picture of the scene is laid out as UI: its rectangle is what the reader sees.
    if (const Engine::RectTransform* rect = RectOf(object))
        return rect->ContainsScreenPoint(screen);
    if (collider) {
        const Engine::Vector3 at = ToSpaceOf(object, screen);
        return collider->OverlapPoint({at.x, at.y});
    }
    return false;
}

ObjectPointer::Frame ObjectPointer::Step(const Engine::GameObject& object, bool behindUi) {
    Frame frame;
    frame.position = Engine::Input::mousePosition();
    // The event system's look through every canvas only where it can matter.
    frame.over = Contains(object, frame.position) && !(behindUi && UiUnder(frame.position));
    frame.entered = frame.over && !mOver;
    frame.exited = !frame.over && mOver;
    mOver = frame.over;
    if (Engine::Input::GetMouseButtonDown() && frame.over) {
        mPressed = true;
        frame.down = true;
    }
    if (mPressed && Engine::Input::GetMouseButtonUp()) {
        mPressed = false;
        frame.up = true;
        frame.click = frame.over;
    }
    frame.held = mPressed;
    return frame;
}

} // namespace Tessel
