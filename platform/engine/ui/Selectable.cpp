/*
 * Tracks whether a widget is interactable and pressed, and shows the resulting state on its target
 * graphic. Changes to the flag, pointer events and enabling all end in RefreshState, which derives
 * the state afresh and hands it to the virtual DoStateTransition. That tints the graphic or swaps
 * its sprite, depending on the transition mode. Nothing stores the derived state, so a change in a
 * canvas group shows at the next refresh.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/core/ReferenceVisitor.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace Engine {

// mPressed is left at its default, so a copy made in the middle of a press starts unpressed.
Selectable::Selectable(const Selectable& other)
    : Component(other), IPointerDownHandler(other), IPointerUpHandler(other), transition(other.transition),
      colors(other.colors), spriteState(other.spriteState), targetGraphic(other.targetGraphic),
      mInteractable(other.mInteractable) {}

void Selectable::VisitReferences(ReferenceVisitor& visitor) { visitor.Visit(targetGraphic); }

void Selectable::SetInteractable(bool on) {
    if (on == mInteractable)
        return;
    mInteractable = on;
    // Without this, a widget disabled while held would come back as Pressed when enabled again.
    if (!on)
        mPressed = false;
    RefreshState();
}

bool Selectable::IsInteractable() const { return mInteractable && CanvasGroup::AllowsInteraction(gameObject()); }

// Disabled is tested first, so a press held while a canvas group blocks input does not show as
// Pressed.
Selectable::SelectionState Selectable::currentSelectionState() const {
    if (!IsInteractable())
        return SelectionState::Disabled;
    return mPressed ? SelectionState::Pressed : SelectionState::Normal;
}

void Selectable::OnEnable() { RefreshState(); }

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable())
        return;
    mPressed = true;
    RefreshState();
}

void Selectable::OnPointerUp(PointerEventData&) {
    // Cleared without an interactable check, so a release still ends the press after a canvas
    // group has begun to block.
    mPressed = false;
    RefreshState();
}

void Selectable::RefreshState() { DoStateTransition(currentSelectionState(), true); }

void Selectable::DoStateTransition(SelectionState state, bool) {
    Graphic* graphic = targetGraphic.Get();
    if (!graphic)
        return;
    if (transition == Transition::ColorTint) {
        Color c = colors.normalColor;
        switch (state) {
        case SelectionState::Highlighted: c = colors.highlightedColor; break;
        case SelectionState::Pressed: c = colors.pressedColor; break;
        case SelectionState::Selected: c = colors.selectedColor; break;
        case SelectionState::Disabled: c = colors.disabledColor; break;
        case SelectionState::Normal: break;
        }
        // The tint multiplies the graphic's own colour at draw time.
        graphic->SetStateTint(c * colors.colorMultiplier);
    } else if (transition == Transition::SpriteSwap) {
        auto* image = dynamic_cast<Image*>(graphic);
        if (!image)
            return;
        // Normal leaves this null, which hands the image a null override in place of a state
        // sprite.
        std::shared_ptr<Sprite> sprite;
        switch (state) {
        case SelectionState::Highlighted: sprite = spriteState.highlightedSprite; break;
        case SelectionState::Pressed: sprite = spriteState.pressedSprite; break;
        case SelectionState::Selected: sprite = spriteState.selectedSprite; break;
        case SelectionState::Disabled: sprite = spriteState.disabledSprite; break;
        case SelectionState::Normal: break;
        }
        image->SetOverrideSprite(sprite);
    }
}

} // namespace Engine
