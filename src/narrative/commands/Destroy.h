#pragma once

#include "engine/core/Ref.h"
#include "narrative/Command.h"

namespace Engine {
class GameObject;
}

namespace Tessel {

// Destroys a scene object after the delay (scaled seconds; 0: at the end of the frame); continues.
class Destroy : public Command {
public:
    Engine::Ref<Engine::GameObject> targetGameObject;
    float delay = 0;

    void OnEnter() override;
};

} // namespace Tessel
