/*
 * Finds the object by name on each call and switches its Updater component, doing nothing when
 * either is absent.
 */
#include "save/KeyUpdater.h"

#include "core/app/Updater.h"
#include "engine/core/GameObject.h"

namespace Talvorin {

void KeyUpdater::SetUpdating(bool enabled) {
    auto* object = Engine::GameObject::Find(kObjectName);
    if (!object) {
        return;
    }
    if (auto* updater = object->GetComponent<Updater>()) {
        updater->SetEnabled(enabled);
    }
}

} // namespace Talvorin
