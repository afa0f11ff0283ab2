#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "narrative/Command.h"

namespace Engine {
class GameObject;
}

namespace Tessel {

// Places a copy of a scene object under the parent (the source's own parent when none) at
// the position and z rotation; continues.
class SpawnObject : public Command {
public:
    Engine::Ref<Engine::GameObject> sourceObject;
    Engine::Ref<Engine::GameObject> parentTransform;
    Engine::Vector2 spawnPosition;
    float spawnRotation = 0; // degrees

    void OnEnter() override;
};

} // namespace Tessel
