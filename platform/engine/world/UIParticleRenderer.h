#pragma once
// Draws the particle system on its object inside a UI canvas: particle positions and
// sizes are in the rect's own units (canvas units under an unscaled canvas); a system
// simulating in world space is taken to live in canvas-screen space. Tinted by the
// graphic's colour and faded with its canvas groups.

#include "engine/ui/Graphic.h"

#include <memory>

namespace Engine {

class Sprite;

class UIParticleRenderer : public Cloneable<UIParticleRenderer, Graphic> {
public:
    UIParticleRenderer() { SetRaycastTarget(false); }
    std::shared_ptr<Sprite> sprite;

    std::shared_ptr<Texture2D> mainTexture() const override;
    // Particles move every frame: the mesh is rebuilt each frame.
    void LateUpdate() override { SetVerticesDirty(); }

protected:
    void PopulateMesh(UIMesh& mesh) override;
};

} // namespace Engine
