/*
 * Gives one enabled state to the box colliders of the listed objects, then to those of the tagged
 * ones.
 */
#include "narrative/commands/SetCollider.h"

#include "engine/core/GameObject.h"
#include "engine/world/BoxCollider2D.h"

namespace Tessel {

namespace {

void Switch(Engine::GameObject* object, bool on) {
    if (!object)
        return;
    for (Engine::BoxCollider2D* collider : object->GetComponents<Engine::BoxCollider2D>())
        collider->SetEnabled(on);
}

} // namespace

bool SetCollider::Run(bool) {
    for (const Engine::Ref<Engine::GameObject>& target : targetObjects)
        Switch(target.Get(), activeState);
    // An empty tag skips the search; an object both listed and tagged just gets the same state
    // twice.
    if (!targetTag.empty()) {
        for (Engine::GameObject* object : Engine::GameObject::FindGameObjectsWithTag(targetTag))
            Switch(object, activeState);
    }
    return false;
}

} // namespace Tessel
