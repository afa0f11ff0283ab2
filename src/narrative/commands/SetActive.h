#pragma once

#include "narrative/Command.h"
#include "narrative/IExecuteFast.h"

namespace Engine {
class GameObject;
}

namespace Tessel {

// Activates or deactivates a named object of the scene; continues.
class SetActive : public Command, public IExecuteFast {
public:
    Engine::GameObject* targetGameObject = nullptr;
    bool activeState = true;

    void OnEnter() override;
    void ExecuteFast() override;
    IExecuteFast* AsExecuteFast() override { return this; }
};

} // namespace Tessel
