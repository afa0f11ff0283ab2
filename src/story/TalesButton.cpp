/*
 * Switches the tales button between a locked look, drawn by sprite, and an open look drawn by tint
 * and highlight.
 */
#include "story/TalesButton.h"

#include "engine/core/ReferenceVisitor.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace Talvorin {

void TalesButton::EnableHighlight(bool highlight, bool locked) {
    Engine::Button* button = mainButton.Get();
    if (!button)
        return;
    if (locked) {
        // The lock picture is set both as the current sprite and as the disabled one, since the
        // button is made non-interactable below.
        button->transition = Engine::Selectable::Transition::SpriteSwap;
        if (auto* image = dynamic_cast<Engine::Image*>(button->targetGraphic.Get()))
            image->SetSprite(lockedImage);
        button->spriteState.disabledSprite = lockedImage;
    } else {
        // Undoes the sprite swap left by an earlier locked state.
        button->transition = Engine::Selectable::Transition::ColorTint;
        talesHighlight.SetHighlighted(*button, highlight, false);
    }
    button->SetInteractable(!locked);
}

void TalesButton::VisitReferences(Engine::ReferenceVisitor& visitor) { visitor.Visit(mainButton); }

} // namespace Talvorin
