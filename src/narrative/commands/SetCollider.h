#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "narrative/commands/FastFormCommand.h"

namespace Engine {
class GameObject;
}

namespace Tessel {

// Switches the colliders of the objects, and of every active object with the tag; continues.
class SetCollider : public FastFormCommand {
public:
    std::vector<Engine::Ref<Engine::GameObject>> targetObjects; // a Destroy may have taken one
    std::string targetTag;
    bool activeState = false;

protected:
    bool Run(bool fast) override;
};

} // namespace Tessel
