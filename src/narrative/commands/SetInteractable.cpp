/*
 * Walks the target list and gives each selectable on those objects the same interactable state.
 */
#include "narrative/commands/SetInteractable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Selectable.h"

namespace Tessel {

bool SetInteractable::Run(bool) {
    for (const Engine::Ref<Engine::GameObject>& target : targetObjects) {
        Engine::GameObject* object = target.Get();
        // One lost object must not keep the rest of the list from being set.
        if (!object)
            continue;
        for (Engine::Selectable* selectable : object->GetComponents<Engine::Selectable>())
            selectable->SetInteractable(interactableState);
    }
    return false;
}

} // namespace Tessel
