/*
 * Copies a scene object, places and turns the copy, then stores its name in a variable; without a
 * source it only continues.
 */
#include "narrative/commands/SpawnObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "narrative/Variable.h"

namespace Tessel {

void SpawnObject::OnEnter() {
    if (Engine::GameObject* source = sourceObject.Get()) {
        Engine::GameObject* parent = parentTransform.Get();
        // With neither a given parent nor one on the source, the parent stays null.
        if (!parent && source->transform().parent())
            parent = &source->transform().parent()->gameObject();
        Engine::GameObject* copy = Engine::Instantiate(*source, parent);
        Engine::Transform& transform = copy->transform();
        const Engine::Vector2 at = spawnPosition.Get();
        // A rect transform is placed by its anchored position; other copies get a local position
        // and keep their z.
        if (auto* rect = copy->GetComponent<Engine::RectTransform>())
            rect->SetAnchoredPosition(at);
        else
            transform.SetLocalPosition({at.x, at.y, transform.localPosition().z});
        transform.SetLocalEulerAngles({0, 0, spawnRotation.Get()});
        // The variable receives the copy's name, not a pointer to it.
        if (newlySpawnedObject)
            newlySpawnedObject->SetValue(ObjectValue{copy->name()});
    }
    Continue();
}

} // namespace Tessel
