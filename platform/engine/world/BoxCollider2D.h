#pragma once
// A 2-D box that answers whether a world point lies on it: what makes a scene object
// touchable. A disabled collider answers no; scenes switch colliders by object or by tag.

#include "engine/core/Component.h"
#include "engine/core/Vector2.h"
#include "engine/world/Bounds.h"

#include <vector>

namespace Engine {

class BoxCollider2D : public Cloneable<BoxCollider2D> {
public:
    Vector2 offset;           // of the box's centre from the object, in local units
    Vector2 size{1.0f, 1.0f}; // in local units, scaled by the object's scale

    // The box in world units (the object's rotation is ignored).
    Bounds bounds() const;
    bool OverlapPoint(Vector2 world) const;

    // The enabled, active colliders whose box holds the point, last enabled first.
    static std::vector<BoxCollider2D*> OverlapPointAll(Vector2 world);

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace Engine
