#pragma once
// A sprite in the 2-D world: its rect at the sprite's pixels per unit around its pivot,
// tinted, optionally mirrored about the pivot.

#include "engine/world/Bounds.h"
#include "engine/world/Renderer2D.h"

#include <memory>

namespace Engine {

class Sprite;
class Material;

class SpriteRenderer : public Cloneable<SpriteRenderer, Renderer2D> {
public:
    std::shared_ptr<Sprite> sprite;
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;
    // Kept for the game's shader values; the renderer approximates greyscale only.
    std::shared_ptr<Material> sharedMaterial;

    // The sprite's corners in the object's local space: bottom-left, top-left,
    // top-right, bottom-right (flips applied). All zero without a sprite.
    void GetLocalCorners(Vector3 corners[4]) const;
    // World-space box around the corners; empty (at the position) without a sprite.
    Bounds bounds() const;

    void Draw(const Camera& camera, DrawList& list) const override;
};

} // namespace Engine
