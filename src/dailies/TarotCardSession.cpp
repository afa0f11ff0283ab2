/*
 * Builds the cards of a reading, either by random draw or from saved entries, and turns them back
 * into entries for saving. Both setup paths clear the session first and then store pointers into
 * the reading's deck, so that reading must stay alive and its deck must not be reallocated while
 * the session is used. RestoreOrDraw tries the saved entries and falls back to a fresh draw if
 * their number does not fit the layout.
 */
#include "dailies/TarotCardSession.h"

#include "dailies/DailiesRandom.h"
#include "dailies/WeightedRandomSelector.h"
#include "foundation/Logger.h"

namespace Talvorin {

namespace {

// Compares addresses, not contents: a card is found only if the pointer leads into this very deck.
// Otherwise the result is -1.
std::int32_t IndexInDeck(const TarotDeck& deck, const TarotCardData* card) {
    for (std::size_t i = 0; i < deck.Cards.size(); ++i) {
        if (&deck.Cards[i] == card) {
            return static_cast<std::int32_t>(i);
        }
    }
    return -1;
}

} // namespace

void TarotCardSession::Clear() {
    cards.clear();
    reading = nullptr;
    readingCharacter = TarotCharacters::None;
}

bool TarotCardSession::CardInList(const std::vector<SessionCardSave>& list, const TarotCardData& card) {
    for (const auto& entry : list) {
        // Matching by key rather than by saved index keeps this correct when the deck's order has
        // changed.
        if (entry.cardName == card.CardLocKey) {
            return true;
        }
    }
    return false;
}

void TarotCardSession::SetupSession(TarotCharacters character, const TarotReadingData& readingData,
                                    const std::vector<SessionCardSave>* excludeCards) {
    Clear();
    reading = &readingData;
    readingCharacter = character;
    const auto& deck = readingData.deck.Cards;
    const std::size_t n = readingData.NumberOfCardsInLayout();
    auto& random = DailiesRandom::Instance().Draw();

    WeightedRandomSelector open;
    WeightedRandomSelector excluded;
    open.Reserve(deck.size());
    for (std::size_t i = 0; i < deck.size(); ++i) {
        // All cards have the same weight; a null list leaves every card in the open group.
        const bool out = excludeCards && CardInList(*excludeCards, deck[i]);
        (out ? excluded : open).Add(static_cast<std::int32_t>(i), 1);
    }
    cards.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        auto index = open.Draw(random);
        // Excluded cards are used only once the open group gives nothing. If 2 open cards are left
        // for a layout of 3, the third comes from the excluded ones.
        if (!index) {
            index = excluded.Draw(random);
        }
        if (!index) {
            Logger::LogError("SetupSession() - the deck holds fewer cards than the layout");
            break;
        }
        // order is the draw position, counted from 0.
        cards.push_back({&deck[static_cast<std::size_t>(*index)], random.Value() > 0.5f, static_cast<std::int32_t>(i)});
    }
}

// Keeps the sequence of the saved list and each entry's own order value. Skipped entries leave the
// session shorter, which RestoreOrDraw detects by its size.
void TarotCardSession::SetupSessionFromSave(TarotCharacters character, const TarotReadingData& readingData,
                                            const std::vector<SessionCardSave>& saved) {
    Clear();
    reading = &readingData;
    readingCharacter = character;
    for (const auto& entry : saved) {
        const TarotCardData* card = readingData.deck.GetCardFromLocKey(entry.cardName);
        if (!card) {
            Logger::LogWarning("Cannot find session card with loc key: " + entry.cardName +
                               " at index: " + std::to_string(entry.cardIndex));
            // The index is only a fallback for a key the deck no longer knows, and it may bring up
            // a different card than the one saved.
            card = readingData.deck.GetCardFromIndex(entry.cardIndex);
            if (!card) {
                Logger::LogError("Cannot find session card at index: " + std::to_string(entry.cardIndex));
                continue;
            }
            Logger::LogError("Card at index: " + std::to_string(entry.cardIndex) +
                             " does not match card loc: " + entry.cardName);
        }
        cards.push_back({card, entry.isReversed, entry.order});
    }
}

bool TarotCardSession::RestoreOrDraw(TarotCharacters character, const TarotReadingData& readingData,
                                     const std::vector<SessionCardSave>& saved) {
    SetupSessionFromSave(character, readingData, saved);
    // Only the number of cards is compared. With a layout of 3, one lost entry leaves 2 cards and
    // causes a complete redraw.
    if (cards.size() == readingData.NumberOfCardsInLayout()) {
        return true;
    }
    Logger::LogWarning("The saved reading does not fit its layout; drawing a new one");
    // The saved cards are passed as exclusions, so the new draw prefers others. SetupSession also
    // clears whatever was partly restored.
    SetupSession(character, readingData, &saved);
    return false;
}

std::vector<SessionCardSave> TarotCardSession::GetSaveSession() const {
    std::vector<SessionCardSave> list;
    list.reserve(cards.size());
    for (const auto& card : cards) {
        SessionCardSave save;
        save.cardName = card.data->CardLocKey;
        // Key and index are both stored, since restoring tries the key first and the index second.
        // Without a reading the index is -1.
        save.cardIndex = reading ? IndexInDeck(reading->deck, card.data) : -1;
        save.isReversed = card.isReversed;
        save.order = card.order;
        list.push_back(std::move(save));
    }
    return list;
}

std::string TarotCardSession::DebugPrint() const {
    std::string text = "--Tarot Card Session--\n";
    text += "Reading Character: " + Runtime::EnumToString(readingCharacter) + "\n";
    text += "Cards: (" + std::to_string(cards.size()) + ")\n";
    for (std::size_t i = 0; i < cards.size(); ++i) {
        text += "\t[" + std::to_string(i) + "]\tCard Name: " + cards[i].data->CardLocKey +
                " Reversed: " + (cards[i].isReversed ? "True" : "False") + " Order: " + std::to_string(cards[i].order) +
                "\n";
    }
    text += "Reading Data: " + (reading ? reading->DebugPrint() : std::string()) + "\n";
    text += "--End Tarot Card Session--\n";
    return text;
}

} // namespace Talvorin
