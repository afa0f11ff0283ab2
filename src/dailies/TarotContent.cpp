/*
 * Lookups over the authored card records, plus a text dump for debugging. The card searches hand
 * back pointers into the deck's own vector, so a result holds only while that vector is left
 * unchanged.
 */
#include "dailies/TarotContent.h"

#include "foundation/Logger.h"

namespace Talvorin {

std::string TarotCardData::GetReading(bool reversed) const {
    const auto wanted = reversed ? TarotReadingType::Reversed : TarotReadingType::Upright;
    // The first reading of the wanted orientation wins; a later duplicate is not reached.
    for (const auto& r : Readings) {
        if (r.tarotReading == wanted) {
            return r.readingLocKeyId;
        }
    }
    Logger::LogWarning("No localization key found for card: " + CardLocKey);
    return {};
}

const TarotCardData* TarotDeck::GetCardFromLocKey(const std::string& key) const {
    for (const auto& card : Cards) {
        if (card.CardLocKey == key) {
            return &card;
        }
    }
    return nullptr;
}

const TarotCardData* TarotDeck::GetCardFromIndex(std::int32_t index) const {
    // With three cards, indexes 0 to 2 are good, while -1 and 3 give null instead of reading
    // outside the vector.
    if (index < 0 || static_cast<std::size_t>(index) >= Cards.size()) {
        return nullptr;
    }
    return &Cards[static_cast<std::size_t>(index)];
}

std::string TarotReadingData::DebugPrint() const {
    std::string text = "--Tarot Reading Data--\n";
    text += "ID: " + Runtime::EnumToString(id) + "\n";
    text += "Reading Name: " + readingName + "\n";
    text += "Deck Card Count: " + std::to_string(deck.Cards.size()) + "\n";
    for (std::size_t i = 0; i < layoutNames.size(); ++i) {
        text += "\t[" + std::to_string(i) + "]\tLayout Name: " + layoutNames[i] + "\n";
    }
    return text + "--End Tarot Reading Data--\n";
}

} // namespace Talvorin
