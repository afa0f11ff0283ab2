#pragma once

#include "engine/core/Ref.h"
#include "narrative/EventHandler.h"
#include "narrative/ObjectPointer.h"

namespace Engine {
class GameObject;
}

namespace Tessel {

// Starts its block on the pointer's events on its object, as flagged: down (pressed on it),
// drag (each frame it stays pressed after that), enter, exit, over (each frame on it), up
// (that press released anywhere), click (released on it). Several in one frame start it once.
class Mouse : public EventHandler {
public:
    explicit Mouse(Engine::GameObject* target) : EventHandler(Kind::Mouse), targetObject(target) {}

    Engine::Ref<Engine::GameObject> targetObject;
    bool down = false;
    bool drag = false;
    bool enter = false;
    bool exit = false;
    bool over = false;
    bool up = false;
    bool click = false;

    void Update() override;
    void OnDisable() override { mPointer.Clear(); }

private:
    ObjectPointer mPointer;
};

} // namespace Tessel
