#pragma once

#include "engine/core/Ref.h"
#include "narrative/Command.h"
#include "narrative/IExecuteFast.h"

namespace Engine {
class GameObject;
}

namespace Tessel {

// Activates or deactivates a named object of the scene; continues.
class SetActive : public Command, public IExecuteFast {
public:
    Engine::Ref<Engine::GameObject> targetGameObject; // a Destroy may have taken it
    bool activeState = true;

    void OnEnter() override;
    void ExecuteFast() override;
    IExecuteFast* AsExecuteFast() override { return this; }
};

} // namespace Tessel
