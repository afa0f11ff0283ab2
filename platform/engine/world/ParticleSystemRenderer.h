#pragma once
// Draws the particle system on its object into the 2-D world: a square per particle,
// its side the particle's size in world units, textured with `sprite` (white without).

#include "engine/world/Renderer2D.h"

#include <memory>

namespace Engine {

class Sprite;

class ParticleSystemRenderer : public Cloneable<ParticleSystemRenderer, Renderer2D> {
public:
    std::shared_ptr<Sprite> sprite;
    void Draw(const Camera& camera, DrawList& list) const override;
};

} // namespace Engine
