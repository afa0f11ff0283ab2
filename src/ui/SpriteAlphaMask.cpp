/*
 * Assigns the mask material to the sprite renderer in Start and computes the values its shader
 * reads into a property block that PropertyBlock hands out. A sprite swapped later keeps the old
 * bounds until Apply runs again.
 */
#include "ui/SpriteAlphaMask.h"

#include "engine/core/GameObject.h"
#include "engine/core/ReferenceVisitor.h"
#include "engine/ui/Sprite.h"
#include "engine/world/SpriteRenderer.h"

#include <algorithm>

namespace Talvorin {

void SpriteAlphaMask::Awake() {
    if (!spriteRenderer) {
        spriteRenderer = GetComponent<Engine::SpriteRenderer>();
    }
}

void SpriteAlphaMask::Start() {
    if (spriteRenderer) {
        spriteRenderer->sharedMaterial = material;
    }
    Apply();
}

void SpriteAlphaMask::OnValidate() {
    if (mask) {
        Apply();
    }
}

void SpriteAlphaMask::VisitReferences(Engine::ReferenceVisitor& visitor) { visitor.Visit(spriteRenderer); }

void SpriteAlphaMask::Apply() {
    if (!spriteRenderer || !spriteRenderer->sprite || !mask) {
        return;
    }
    const Engine::Sprite& sprite = *spriteRenderer->sprite;
    Engine::Vector2 a = sprite.Uv(0.0f, 0.0f);
    Engine::Vector2 b = sprite.Uv(1.0f, 1.0f);
    float minU = std::min(a.x, b.x), maxU = std::max(a.x, b.x);
    float minV = std::min(a.y, b.y), maxV = std::max(a.y, b.y);
    mPropertyBlock.SetTexture("_MaskTex", mask);
    // A sprite from U 0.25 to 0.5 stores 0.25 and 1 / 0.25 = 4, so (u - 0.25) * 4 runs from 0 to 1
    // across it.
    mPropertyBlock.SetVector("_WorldBounds", {minU, minV, 1.0f / (maxU - minU), 1.0f / (maxV - minV)});
}

} // namespace Talvorin
