#pragma once
// The cards of one reading, drawn once when the shuffle opens; shuffling, cutting and picking
// only move card backs. A copy lives in the session record, so an unfinished reading shows
// the same cards again and the next reading avoids them.

#include <cstdint>
#include <string>
#include <vector>

#include "core/app/TarotCharacters.h"
#include "dailies/TarotContent.h"
#include "save/SessionSaveFileData.h"

namespace Talvorin {

class TarotCardSession {
public:
    using SessionCardSave = Talvorin::SessionCardSave;

    struct SessionCard {
        const TarotCardData* data = nullptr;
        bool isReversed = false;
        std::int32_t order = 0;
    };

    std::vector<SessionCard> cards;
    const TarotReadingData* reading = nullptr;
    TarotCharacters readingCharacter = TarotCharacters::None;

    // `excludeCards` may be null. When too few cards lie outside it, the rest come from the
    // excluded ones, so a reading always has its full layout.
    void SetupSession(TarotCharacters character, const TarotReadingData& readingData,
                      const std::vector<SessionCardSave>* excludeCards);
    // Entries whose card is found neither by key nor by index are skipped (logged).
    void SetupSessionFromSave(TarotCharacters character, const TarotReadingData& readingData,
                              const std::vector<SessionCardSave>& saved);
    // A restored session that lost a card (the deck changed) is drawn anew; true when the
    // saved cards were used.
    bool RestoreOrDraw(TarotCharacters character, const TarotReadingData& readingData,
                       const std::vector<SessionCardSave>& saved);
    std::vector<SessionCardSave> GetSaveSession() const;
    const SessionCard& GetCard(std::size_t index) const { return cards.at(index); }
    void Clear();
    static bool CardInList(const std::vector<SessionCardSave>& list, const TarotCardData& card);
    std::string DebugPrint() const;
};

} // namespace Talvorin
