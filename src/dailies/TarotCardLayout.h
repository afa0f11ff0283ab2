/*
 * Maps each layout to its reading type and pile name through two parallel switches, and gets the
 * card count by passing the reading type on to the tarot data. A new layout needs a case in both
 * switches, or it falls to the defaults.
 */
#pragma once
// The card layouts of a reading: the reading type each lays out, the card-stage pile it fills and
// how many cards it takes.

#include <cstdint>
#include <string_view>

#include "dailies/PileNames.h"
#include "dailies/TarotDataManager.h"
#include "save/ReadingType.h"

namespace Talvorin {

enum class CardLayout : std::int32_t {
    None = 0,
    Layout3Card = 1,
    LayoutLove = 2,
    LayoutSuccess = 3,
    LayoutHappiness = 4
};

namespace TarotCardLayout {

inline ReadingType Layout2ReadingType(CardLayout layout) {
    switch (layout) {
    case CardLayout::Layout3Card: return ReadingType::ThreeCard;
    case CardLayout::LayoutLove: return ReadingType::Love;
    case CardLayout::LayoutSuccess: return ReadingType::Success;
    case CardLayout::LayoutHappiness: return ReadingType::Happiness;
    default: return ReadingType::None;
    }
}

// None and unlisted values give an empty view, so the result may name no pile.
inline std::string_view GetLayoutPileName(CardLayout layout) {
    switch (layout) {
    case CardLayout::Layout3Card: return PileNames::ThreeCardLayout;
    case CardLayout::LayoutLove: return PileNames::LoveLayout;
    case CardLayout::LayoutSuccess: return PileNames::SuccessLayout;
    case CardLayout::LayoutHappiness: return PileNames::HappinessLayout;
    default: return {};
    }
}

// The count comes from the reading data and not from the enum name; a layout without reading data
// counts as 0 cards.
inline int GetNumCardsInLayout(const TarotDataManager& tarot, CardLayout layout) {
    const auto* reading = tarot.GetReadingData(Layout2ReadingType(layout));
    return reading ? static_cast<int>(reading->NumberOfCardsInLayout()) : 0;
}

} // namespace TarotCardLayout

} // namespace Talvorin
