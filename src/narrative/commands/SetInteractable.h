#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "narrative/commands/FastFormCommand.h"

namespace Engine {
class GameObject;
}

namespace Tessel {

// Makes every selectable of the objects interactable or not; continues.
class SetInteractable : public FastFormCommand {
public:
    std::vector<Engine::Ref<Engine::GameObject>> targetObjects; // a Destroy may have taken one
    bool interactableState = true;

protected:
    bool Run(bool fast) override;
};

} // namespace Tessel
