#pragma once
// A region of a texture: rect in texture pixels (origin at the texture's bottom
// left, as UI coordinates are), pivot in 0..1 of the rect, a 9-slice border in
// pixels (left, bottom, right, top) and the pixels per world unit.

#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector4.h"

#include <memory>
#include <string>

namespace Engine {

class Texture2D;

class Sprite {
public:
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = 100.0f, Vector4 border = {});
    // The whole texture.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture);

    std::string name;
    std::shared_ptr<Texture2D> texture;
    Rect rect;
    Vector2 pivot{0.5f, 0.5f};
    Vector4 border; // x left, y bottom, z right, w top
    float pixelsPerUnit = 100.0f;

    // Texture coordinates (v down from the texture's top) of a point given in 0..1 of the rect.
    Vector2 Uv(float fx, float fy) const;
};

} // namespace Engine
