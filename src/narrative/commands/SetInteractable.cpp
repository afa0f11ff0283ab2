#include "narrative/commands/SetInteractable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Selectable.h"

namespace Tessel {

bool SetInteractable::Run(bool) {
    for (Engine::GameObject* object : targetObjects) {
        if (!object)
            continue;
        for (Engine::Selectable* selectable : object->GetComponents<Engine::Selectable>())
            selectable->SetInteractable(interactableState);
    }
    return false;
}

} // namespace Tessel
