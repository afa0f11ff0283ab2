#pragma once
// Four sprites that switch a button, or an image that follows one, between its normal and its
// highlighted look.

#include <memory>

namespace Engine {
class Button;
class Sprite;
} // namespace Engine

namespace Talvorin {

class ImageRespondsToButton;

struct ButtonHighlight {
    std::shared_ptr<Engine::Sprite> normalDefault;
    std::shared_ptr<Engine::Sprite> normalPressed;
    std::shared_ptr<Engine::Sprite> highlightedDefault;
    std::shared_ptr<Engine::Sprite> highlightedPressed;

    // The button's image sprite (and override sprite with `useOverride`) and its pressed
    // sprite; the first highlight remembers the normal ones it replaces.
    void SetHighlighted(Engine::Button& button, bool highlighted, bool useOverride);
    void SetHighlighted(ImageRespondsToButton& responder, bool highlighted) const;
};

} // namespace Talvorin
