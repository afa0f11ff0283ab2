/*
 * Builds sprites from texture regions and converts points within a region to texture coordinates.
 */
#include "engine/ui/Sprite.h"

#include "engine/ui/Texture2D.h"

namespace Engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot,
                                       float pixelsPerUnit, Vector4 border) {
    auto sprite = std::make_shared<Sprite>();
    if (texture)
        sprite->name = texture->name;
    sprite->texture = std::move(texture);
    sprite->rect = rect;
    sprite->pivot = pivot;
    // Zero or negative values fall back to 100.
    sprite->pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f;
    sprite->border = border;
    return sprite;
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture) {
    // The size must be read before the texture is moved into the other overload.
    Rect rect =
        texture ? Rect(0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())) : Rect();
    return Create(std::move(texture), rect);
}

Vector2 Sprite::Uv(float fx, float fy) const {
    if (!texture)
        return {fx, 1 - fy};
    const float w = static_cast<float>(texture->Width());
    const float h = static_cast<float>(texture->Height());
    // Flips y from bottom-up to top-down. For rect (64, 0, 64, 64) in a 128x256 texture, Uv(0, 0)
    // is (0.5, 1) and Uv(1, 1) is (1, 0.75).
    return {(rect.x + rect.width * fx) / w, 1.0f - (rect.y + rect.height * fy) / h};
}

} // namespace Engine
