#pragma once
// Small builders the core's own screens share: a full-screen canvas and images from content.
#include <string_view>

namespace Engine {
class GameObject;
class Image;
struct Color;
struct Vector2;
} // namespace Engine

namespace Talvorin::CoreUi {

// RectTransform, Canvas at `sortingOrder` and a scaler at the reference resolution.
void MakeCanvas(Engine::GameObject& root, int sortingOrder);
// A child image stretched over its parent (or `size` reference pixels, centred, when given),
// showing the sprite at `spritePath` when a loaded bundle holds it.
Engine::Image& AddImage(Engine::GameObject& parent, std::string_view name, std::string_view spritePath,
                        const Engine::Vector2* size = nullptr);

} // namespace Talvorin::CoreUi
