#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "narrative/Command.h"
#include "narrative/VariableData.h"

namespace Engine {
class GameObject;
}

namespace Tessel {

class Variable;

// Places a copy of a scene object under the parent (the source's own parent when none) at
// the position and z rotation, and names the copy in the result variable; continues.
class SpawnObject : public Command {
public:
    Engine::Ref<Engine::GameObject> sourceObject;
    Engine::Ref<Engine::GameObject> parentTransform;
    VariableData<Engine::Vector2> spawnPosition;
    FloatData spawnRotation;                // degrees
    Variable* newlySpawnedObject = nullptr; // an Object variable

    void OnEnter() override;
};

} // namespace Tessel
