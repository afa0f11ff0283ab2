/*
 * Requests the destruction and continues without waiting for the delay; a missing target is
 * skipped.
 */
#include "narrative/commands/Destroy.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace Tessel {

void Destroy::OnEnter() {
    if (Engine::GameObject* target = targetGameObject.Get())
        Engine::Object::Destroy(target, delay);
    Continue();
}

} // namespace Tessel
