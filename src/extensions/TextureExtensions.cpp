/*
 * Builds sprites and copies from shared textures. The shorter ToSprite forms work out a rect or a
 * copy and then call a fuller one, and a null texture passes through the chain as null.
 */
#include "extensions/TextureExtensions.h"

#include "engine/ui/Sprite.h"
#include "engine/ui/Texture2D.h"

namespace Talvorin::TextureExtensions {

// The format is unnamed because it has no effect; the result is a new texture built from the same
// size and pixels.
std::shared_ptr<Engine::Texture2D> ToTexture2D(const std::shared_ptr<Engine::Texture2D>& texture, TextureFormat) {
    if (!texture) {
        return nullptr;
    }
    return std::make_shared<Engine::Texture2D>(texture->Width(), texture->Height(), texture->Pixels());
}

Engine::Rect GetRect(const std::shared_ptr<Engine::Texture2D>& texture) {
    if (!texture) {
        return {};
    }
    return {0.0f, 0.0f, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
}

std::shared_ptr<Engine::Sprite> ToSprite(const std::shared_ptr<Engine::Texture2D>& texture) {
    if (!texture) {
        return nullptr;
    }
    // The rect covers the whole texture, and a pivot of 0.5, 0.5 is its centre.
    return Engine::Sprite::Create(texture, GetRect(texture), {0.5f, 0.5f});
}

std::shared_ptr<Engine::Sprite> ToSprite(const std::shared_ptr<Engine::Texture2D>& texture, Engine::Rect rect,
                                         Engine::Vector2 pivot) {
    if (!texture) {
        return nullptr;
    }
    return Engine::Sprite::Create(texture, rect, pivot);
}

// Dimensions of 64 by 32 give a rect at 0, 0 of that size, with the default centred pivot.
std::shared_ptr<Engine::Sprite> ToSprite(const std::shared_ptr<Engine::Texture2D>& texture,
                                         Engine::Vector2 dimensions) {
    return ToSprite(texture, Engine::Rect({0.0f, 0.0f}, dimensions));
}

// The sprite is made from the copy, not from the texture passed in.
std::shared_ptr<Engine::Sprite> ToSprite(const std::shared_ptr<Engine::Texture2D>& texture, TextureFormat format) {
    return ToSprite(ToTexture2D(texture, format));
}

} // namespace Talvorin::TextureExtensions
