#pragma once
// Textures to sprites and copies; a missing texture gives none (or an empty rect).

#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"

#include <memory>

namespace Engine {
class Sprite;
class Texture2D;
} // namespace Engine

namespace Talvorin::TextureExtensions {

// Textures hold RGBA8 only, so every format is that one; the copy has no mipmaps.
enum class TextureFormat { RGBA32 };

std::shared_ptr<Engine::Texture2D> ToTexture2D(const std::shared_ptr<Engine::Texture2D>& texture,
                                               TextureFormat format = TextureFormat::RGBA32);
Engine::Rect GetRect(const std::shared_ptr<Engine::Texture2D>& texture);
std::shared_ptr<Engine::Sprite> ToSprite(const std::shared_ptr<Engine::Texture2D>& texture);
std::shared_ptr<Engine::Sprite> ToSprite(const std::shared_ptr<Engine::Texture2D>& texture, Engine::Rect rect,
                                         Engine::Vector2 pivot = {0.5f, 0.5f});
std::shared_ptr<Engine::Sprite> ToSprite(const std::shared_ptr<Engine::Texture2D>& texture, Engine::Vector2 dimensions);
std::shared_ptr<Engine::Sprite> ToSprite(const std::shared_ptr<Engine::Texture2D>& texture, TextureFormat format);

} // namespace Talvorin::TextureExtensions
