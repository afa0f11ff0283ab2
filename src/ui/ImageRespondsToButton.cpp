/*
 * Shows a button's state on an image by swapping its sprite or tinting it. Awake records the
 * image's colour as the untinted one, OnEnable subscribes to the button's emitter, and OnDisable
 * unsubscribes with the token kept in between. UpdateHighlights replaces the sprites that later
 * transitions choose from.
 */
#include "ui/ImageRespondsToButton.h"

#include "engine/core/ReferenceVisitor.h"
#include "engine/ui/Image.h"
#include "ui/ButtonHighlight.h"

namespace Talvorin {

void ImageRespondsToButton::Awake() {
    if (Engine::Image* target = image.Get()) {
        // Read before this component tints the image, because every untinted state goes back to
        // this colour; a value put in the field earlier is overwritten.
        defaultColor = target->color();
        target->SetSprite(sprNormal);
    }
}

void ImageRespondsToButton::OnEnable() {
    if (ButtonEventEmitter* emitter = button.Get())
        mToken = emitter->StateChanged.Subscribe(
            [this](SelectionStatePublic state, bool instant) { HandleButtonTransition(state, instant); });
}

void ImageRespondsToButton::OnDisable() {
    if (ButtonEventEmitter* emitter = button.Get())
        emitter->StateChanged.Unsubscribe(mToken);
    mToken = 0;
}

void ImageRespondsToButton::VisitReferences(Engine::ReferenceVisitor& visitor) {
    visitor.Visit(button);
    visitor.Visit(image);
}

void ImageRespondsToButton::HandleButtonTransition(SelectionStatePublic state, bool instant) {
    HandleButtonTransitionTint(state, instant);
}

void ImageRespondsToButton::HandleButtonTransitionTint(SelectionStatePublic state, bool) {
    Engine::Image* target = image.Get();
    if (!target)
        return;
    std::shared_ptr<Engine::Sprite> sprite = sprNormal;
    Engine::Color tint = defaultColor;
    switch (state) {
    case SelectionStatePublic::Pressed:
        sprite = sprPressed;
        tint = backupPressedTint;
        break;
    case SelectionStatePublic::Highlighted:
        sprite = sprHighlighted;
        tint = backupHighlightedTint;
        break;
    case SelectionStatePublic::Disabled:
        sprite = sprDisabled;
        tint = backupDisabledTint;
        break;
    case SelectionStatePublic::Normal: break;
    }
    // A state's own sprite wins and removes any earlier tint. Pressed without sprPressed shows
    // sprNormal in backupPressedTint (0.78 grey by default) if the backup tint is on; if it is
    // off, the image loses its sprite and its colour stays as it was.
    if (sprite) {
        target->SetSprite(sprite);
        target->SetColor(defaultColor);
    } else if (useBackupColorTint) {
        target->SetSprite(sprNormal);
        target->SetColor(tint);
    } else {
        target->SetSprite(nullptr);
    }
}

void ImageRespondsToButton::UpdateHighlights(const ButtonHighlight& highlight, bool highlighted) {
    const auto& look = highlighted ? highlight.highlightedDefault : highlight.normalDefault;
    const auto& pressed = highlighted ? highlight.highlightedPressed : highlight.normalPressed;
    if (look) {
        // One look serves three states, so none of them falls back to the tint afterwards. An
        // empty look or pressed sprite leaves the current ones in place.
        sprNormal = sprHighlighted = sprDisabled = look;
        if (Engine::Image* target = image.Get())
            target->SetSprite(look);
    }
    if (pressed)
        sprPressed = pressed;
}

} // namespace Talvorin
