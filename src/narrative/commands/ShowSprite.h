#pragma once

#include "engine/core/Ref.h"
#include "narrative/Command.h"
#include "narrative/VariableData.h"

namespace Engine {
class GameObject;
}

namespace Tessel {

// Shows or hides a scene object's pictures (its children's too with affectChildren); continues.
class ShowSprite : public Command {
public:
    Engine::Ref<Engine::GameObject> spriteRenderer;
    VariableData<bool> visible{true};
    bool affectChildren = true;

    void OnEnter() override;
};

} // namespace Tessel
