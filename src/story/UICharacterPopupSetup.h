#pragma once
// The four popups of a route button, one per side, and which side each character's popup opens
// on. A popup is built the first time its side is asked for: only the copy of the tapped button
// shown over the tap catcher ever needs one.

#include <array>

#include "core/app/Characters.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Talvorin {

class CharacterPopup;

class UICharacterPopupSetup : public Engine::Cloneable<UICharacterPopupSetup> {
public:
    enum class PopupPosition { Left = 0, Right = 1, Top = 2, Bottom = 3 };
    struct MapChar2Popup {
        Characters character = Characters::None;
        PopupPosition popupPosition = PopupPosition::Left;
    };
    // Between the route button's edge and the popup's.
    static constexpr float kGap = 4;

    Engine::Ref<CharacterPopup> leftPopup;
    Engine::Ref<CharacterPopup> rightPopup;
    Engine::Ref<CharacterPopup> topPopup;
    Engine::Ref<CharacterPopup> bottomPopup;
    std::array<MapChar2Popup, 6> mapping{};

    // The popup of a side once built; none for other values.
    CharacterPopup* GetPopup(PopupPosition position) const;
    // Hides all four and shows the one mapped to c (building it); none when c has no entry.
    CharacterPopup* Setup(Characters c);

    void VisitReferences(Engine::ReferenceVisitor& visitor) override;

private:
    Engine::Ref<CharacterPopup>* Slot(PopupPosition position);
};

} // namespace Talvorin
