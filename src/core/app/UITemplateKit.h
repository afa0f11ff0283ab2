#pragma once
// Small helpers the template builders of the screens (the core's and the screen framework's)
// lay their trees out with.

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/ui/TextLayout.h"

namespace Engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Sprite;
class TextLabel;
} // namespace Engine

namespace Talvorin::UITemplateKit {

// Sprites of the shipped bundles by content path; none (a plain colour) when not loaded.
std::shared_ptr<Engine::Sprite> LoadSprite(std::string_view path);

Engine::RectTransform& Rect(Engine::GameObject& object);
// A child with a rect of `size` centred at `position` in its parent.
Engine::GameObject* Node(std::string name, Engine::GameObject* parent, Engine::Vector2 size = {100, 100},
                         Engine::Vector2 position = {});
// A child stretched over its parent.
Engine::GameObject* Fill(std::string name, Engine::GameObject* parent);
// A rect, a canvas drawn at `sortingOrder` and a scaler at the reference resolution.
void AddCanvas(Engine::GameObject& root, int sortingOrder);
// Anchors and pivot at one point of the parent (0..1 each way).
void Anchor(Engine::RectTransform& rect, Engine::Vector2 anchor, Engine::Vector2 pivot);
enum class ImageFit {
    Framed,  // sliced when the sprite has a border, else its aspect kept
    Stretch, // the sprite drawn over the whole rect as it is
};
// An image of `spritePath`, tinted `color`.
Engine::Image& AddImage(Engine::GameObject& object, std::string_view spritePath,
                        Engine::Color color = Engine::Color::White(), ImageFit fit = ImageFit::Framed);
// A label that never takes touches.
Engine::TextLabel& AddLabel(Engine::GameObject& object, std::string text, float size,
                            Engine::TextAlignment alignment = Engine::TextAlignment::Center,
                            Engine::Color color = Engine::Color::White());
// A button drawn with `spritePath` and a centred label child named "Label".
Engine::Button& AddButton(Engine::GameObject& object, std::string_view spritePath, std::string label, float fontSize);
// A vertical scroll view on `scroll`: a masked "Viewport" stretched over it and a "Content"
// pinned to its top, which it answers.
Engine::RectTransform& AddVerticalScroll(Engine::GameObject& scroll);
// A fixed layout size for a child of a layout group.
void PreferredSize(Engine::GameObject& object, float width, float height);

} // namespace Talvorin::UITemplateKit
