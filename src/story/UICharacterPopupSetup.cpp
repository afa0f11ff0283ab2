/*
 * Shows at most one character popup beside a button. Setup hides whatever is open, looks the
 * character up in the mapping to get a side, then builds that side's popup on first use and reuses
 * it afterwards. The four Ref slots are the shared state: Slot hands out the slot itself so that
 * Setup can fill it, while GetPopup only reads.
 */
#include "story/UICharacterPopupSetup.h"

#include "engine/core/GameObject.h"
#include "engine/core/ReferenceVisitor.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "story/CharacterPopup.h"
#include "story/CharacterPopupTemplate.h"

namespace Talvorin {

Engine::Ref<CharacterPopup>* UICharacterPopupSetup::Slot(PopupPosition position) {
    switch (position) {
    case PopupPosition::Left: return &leftPopup;
    case PopupPosition::Right: return &rightPopup;
    case PopupPosition::Top: return &topPopup;
    case PopupPosition::Bottom: return &bottomPopup;
    }
    return nullptr;
}

CharacterPopup* UICharacterPopupSetup::GetPopup(PopupPosition position) const {
    switch (position) {
    case PopupPosition::Left: return leftPopup.Get();
    case PopupPosition::Right: return rightPopup.Get();
    case PopupPosition::Top: return topPopup.Get();
    case PopupPosition::Bottom: return bottomPopup.Get();
    }
    return nullptr;
}

CharacterPopup* UICharacterPopupSetup::Setup(Characters c) {
    // Hiding comes before the lookup, so a character without an entry still closes the popup of
    // the previous one.
    for (CharacterPopup* popup : {leftPopup.Get(), rightPopup.Get(), topPopup.Get(), bottomPopup.Get()}) {
        if (popup)
            popup->gameObject().SetActive(false);
    }
    const MapChar2Popup* entry = nullptr;
    for (const auto& candidate : mapping) {
        // Unfilled rows of the mapping hold None, so without the second test asking for None would
        // match one and open the left popup. With duplicate rows the first wins.
        if (candidate.character == c && c != Characters::None) {
            entry = &candidate;
            break;
        }
    }
    Engine::Ref<CharacterPopup>* slot = entry ? Slot(entry->popupPosition) : nullptr;
    if (!slot)
        return nullptr;
    if (!*slot) {
        CharacterPopup& popup = CharacterPopupTemplate::Build(gameObject());
        const auto* own = gameObject().GetComponent<Engine::RectTransform>();
        const Engine::Vector2 size = own ? own->sizeDelta() : Engine::Vector2(0, 0);
        // Centre-to-centre distance: half the button, the gap, half the popup. A button 200 wide
        // gives 100 + 4 = 104 plus half the popup's width. Without a rect the size counts as zero.
        const float dx = size.x / 2 + kGap + CharacterPopupTemplate::kWidth / 2;
        const float dy = size.y / 2 + kGap + CharacterPopupTemplate::kHeight / 2;
        Engine::Vector2 at(0, 0);
        switch (entry->popupPosition) {
        case PopupPosition::Left: at = {-dx, 0}; break;
        case PopupPosition::Right: at = {dx, 0}; break;
        case PopupPosition::Top: at = {0, dy}; break;
        case PopupPosition::Bottom: at = {0, -dy}; break;
        }
        if (auto* rect = popup.gameObject().GetComponent<Engine::RectTransform>())
            rect->SetAnchoredPosition(at);
        *slot = &popup;
    }
    (*slot)->gameObject().SetActive(true);
    return slot->Get();
}

void UICharacterPopupSetup::VisitReferences(Engine::ReferenceVisitor& visitor) {
    visitor.Visit(leftPopup, rightPopup, topPopup, bottomPopup);
}

} // namespace Talvorin
