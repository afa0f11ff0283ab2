/*
 * Keeps a list of enabled colliders and tests points against their world boxes, which are computed
 * anew from the transform for each query. OnEnable and OnDisable maintain the list that
 * OverlapPointAll walks.
 */
#include "engine/world/BoxCollider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ResetRegistry.h"
#include "engine/core/Transform.h"

namespace Engine {

namespace {

// Holds plain pointers without owning them; the reset hook is registered on first use.
std::vector<BoxCollider2D*>& Enabled() {
    static std::vector<BoxCollider2D*> colliders;
    static const ResetRegistration reset{"Engine::BoxCollider2D", [] { colliders.clear(); }};
    return colliders;
}

} // namespace

Bounds BoxCollider2D::bounds() const {
    const Vector3 scale = transform().lossyScale();
    const Vector3 position = transform().position();
    const Vector3 center{position.x + offset.x * scale.x, position.y + offset.y * scale.y, position.z};
    // A mirrored object has a negative scale; without abs, the box's minimum would lie above its
    // maximum and no point would match.
    return Bounds(center, {std::abs(size.x * scale.x), std::abs(size.y * scale.y), 0});
}

bool BoxCollider2D::OverlapPoint(Vector2 world) const {
    if (!isActiveAndEnabled())
        return false;
    const Bounds box = bounds();
    const Vector3 lo = box.min(), hi = box.max();
    return world.x >= lo.x && world.x <= hi.x && world.y >= lo.y && world.y <= hi.y;
}

std::vector<BoxCollider2D*> BoxCollider2D::OverlapPointAll(Vector2 world) {
    std::vector<BoxCollider2D*> hits;
    const auto& colliders = Enabled();
    // Walked backwards because new colliders are appended.
    for (auto it = colliders.rbegin(); it != colliders.rend(); ++it) {
        if ((*it)->OverlapPoint(world))
            hits.push_back(*it);
    }
    return hits;
}

void BoxCollider2D::OnEnable() {
    auto& colliders = Enabled();
    // Keeps a repeated enable from listing the collider, and so reporting a hit, twice.
    if (std::find(colliders.begin(), colliders.end(), this) == colliders.end())
        colliders.push_back(this);
}

void BoxCollider2D::OnDisable() {
    auto& colliders = Enabled();
    colliders.erase(std::remove(colliders.begin(), colliders.end(), this), colliders.end());
}

} // namespace Engine
