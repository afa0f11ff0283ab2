/*
 * Enables or disables the graphics of an object, optionally with those of its children.
 */
#include "narrative/commands/ShowSprite.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"

namespace Tessel {

void ShowSprite::OnEnter() {
    if (Engine::GameObject* object = spriteRenderer.Get()) {
        const auto graphics = affectChildren ? object->GetComponentsInChildren<Engine::Graphic>(true)
                                             : object->GetComponents<Engine::Graphic>();
        const bool on = visible.Get();
        // Only the graphics are switched; the object's own active state stays as it is.
        for (Engine::Graphic* graphic : graphics)
            graphic->SetEnabled(on);
    }
    Continue();
}

} // namespace Tessel
