#pragma once
// Masks a sprite renderer with a texture: the shader reads "_MaskTex" and "_WorldBounds"
// (the sprite's UV rectangle as min and inverse size) from the renderer's own values.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Material.h"

#include <memory>

namespace Engine {
class SpriteRenderer;
class Texture2D;
} // namespace Engine

namespace Talvorin {

class SpriteAlphaMask : public Engine::Cloneable<SpriteAlphaMask> {
public:
    std::shared_ptr<Engine::Texture2D> mask;
    Engine::Ref<Engine::SpriteRenderer> spriteRenderer;
    std::shared_ptr<Engine::Material> material;

    void Awake() override;
    void Start() override;
    // What changing the values in an editor does: applies again when a mask is set.
    void OnValidate();
    void VisitReferences(Engine::ReferenceVisitor& visitor) override;

    // The renderer's per-object values the mask shader reads.
    const Engine::Material& PropertyBlock() const { return mPropertyBlock; }

private:
    void Apply();
    Engine::Material mPropertyBlock;
};

} // namespace Talvorin
