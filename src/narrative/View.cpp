/*
 * Searches for a view's picture by climbing from its transform to the root, so a nearer subtree
 * wins over a wider one; null means no level held a renderer.
 */
#include "narrative/View.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/world/SpriteRenderer.h"

namespace Tessel {

Engine::SpriteRenderer* View::FindSprite() const {
    for (const Engine::Transform* at = &transform(); at; at = at->parent()) {
        if (auto* renderer = at->gameObject().GetComponentInChildren<Engine::SpriteRenderer>())
            return renderer;
    }
    return nullptr;
}

} // namespace Tessel
