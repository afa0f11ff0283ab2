/*
 * Swaps a button's image and pressed sprite between a normal and a highlighted set, learning the
 * normal set from the button itself when it was not given.
 */
#include "ui/ButtonHighlight.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "ui/ImageRespondsToButton.h"

namespace Talvorin {

void ButtonHighlight::SetHighlighted(Engine::Button& button, bool highlighted, bool useOverride) {
    auto* image = dynamic_cast<Engine::Image*>(button.targetGraphic.Get());
    const auto show = [&](const std::shared_ptr<Engine::Sprite>& sprite) {
        if (!image)
            return;
        image->SetSprite(sprite);
        if (useOverride)
            image->SetOverrideSprite(sprite);
    };
    if (highlighted) {
        // Captured only while empty; otherwise a second highlight in a row would store the
        // highlighted sprite as the normal one.
        if (!normalDefault && image)
            normalDefault = image->sprite();
        if (!normalPressed)
            normalPressed = button.spriteState.pressedSprite;
        show(highlightedDefault);
        button.spriteState.pressedSprite = highlightedPressed;
    } else {
        show(normalDefault);
        button.spriteState.pressedSprite = normalPressed;
    }
}

void ButtonHighlight::SetHighlighted(ImageRespondsToButton& responder, bool highlighted) const {
    // The responder gets a copy, so this object's sprite pointers stay as they are.
    responder.UpdateHighlights(ButtonHighlight(*this), highlighted);
}

} // namespace Talvorin
