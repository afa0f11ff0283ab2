#pragma once

#include <vector>

#include "narrative/commands/FastFormCommand.h"

namespace Engine {
class GameObject;
}

namespace Tessel {

// Makes every selectable of the objects interactable or not; continues.
class SetInteractable : public FastFormCommand {
public:
    std::vector<Engine::GameObject*> targetObjects;
    bool interactableState = true;

protected:
    bool Run(bool fast) override;
};

} // namespace Tessel
