/*
 * Plain data that the content lookups search. A reading type leads to its deck, a deck to its
 * cards and a card to its texts by orientation, while rewards are found by day position or by
 * character. Two of the enums double as positions in the tuning's vectors, so their values and the
 * authored order must stay in step. The few methods here only read.
 */
#pragma once
// The authored tarot records: cards and decks, reading types, characters, both reward tunings.
// Read-only at run time; the check-in copies the rewards it hands out.

#include <cstdint>
#include <string>
#include <vector>

#include "core/app/TarotCharacters.h"
#include "dailies/CharacterText.h"
#include "dailies/TarotTextPool.h"
#include "foundation/Fields.h"
#include "runtime/Enum.h"
#include "save/ReadingType.h"
#include "save/RewardItem.h"

namespace Talvorin {

// GetReading maps its flag onto these: true looks for Reversed, false for Upright.
enum class TarotReadingType : std::int32_t { Upright = 0, Reversed = 1 };
RUNTIME_ENUM(TarotReadingType, Upright, Reversed)

enum class FTUE_Lines : std::int32_t {
    // Each value is the index of a line in ftueText, so Kesh_1 = 3 picks the fourth entry.
    // Inserting or reordering names changes which authored line is found.
    Kesh_0 = 0,
    Vilme_0 = 1,
    Corvan_0 = 2,
    Kesh_1 = 3,
    Popup_0 = 4,
    UI_0 = 5,
    Kesh_2 = 6,
    CheckIn_Kesh_0 = 7,
    CheckIn_Kesh_1 = 8,
    // One past the last line and equal to the default size of ftueText; used as an index into nine
    // entries it is out of range and finds nothing.
    Max = 9
};
RUNTIME_ENUM(FTUE_Lines, Kesh_0, Vilme_0, Corvan_0, Kesh_1, Popup_0, UI_0, Kesh_2, CheckIn_Kesh_0, CheckIn_Kesh_1, Max)

enum class Instruction_Lines : std::int32_t {
    // These index instructionText in the same way: Review = 4 is the last of its five default
    // entries.
    ShuffleCards = 0,
    CutPiles = 1,
    ChoosePile = 2,
    ChooseCards = 3,
    Review = 4,
    Max = 5
};
RUNTIME_ENUM(Instruction_Lines, ShuffleCards, CutPiles, ChoosePile, ChooseCards, Review, Max)

struct TarotReward {
    RewardType type = RewardType::None;
    ReadingType reading = ReadingType::None;
    TarotCharacters character = TarotCharacters::None;
    std::int32_t amount = 0;
    std::string id;
    MIRELO_FIELDS(type, reading, character, amount, id)
};

// Found by its character, not by its position, so the order of the entries is free. If two share a
// character, the first is used.
struct TarotDay7Reward {
    TarotCharacters character = TarotCharacters::None;
    std::int32_t threeCardWeight = 0;
    std::int32_t specialtyWeight = 0;
    std::vector<TarotReward> otherRewards;
    MIRELO_FIELDS(character, threeCardWeight, specialtyWeight, otherRewards)
};

struct DailyTarotTuning {
    // Indexes 0 to 5 stand for days 1 to 6. Day 7 depends on the character and is kept apart in
    // day7Reward.
    std::vector<TarotReward> dayRewards = std::vector<TarotReward>(6);
    std::vector<TarotDay7Reward> day7Reward = std::vector<TarotDay7Reward>(3);
    // The sizes of these two vectors match the Max values of FTUE_Lines and Instruction_Lines; a
    // new line needs both the enum and the size to grow.
    std::vector<CharacterText> ftueText = std::vector<CharacterText>(9);
    std::vector<std::string> instructionText = std::vector<std::string>(5);
    MIRELO_FIELDS(dayRewards, day7Reward, ftueText, instructionText)
};

struct TarotReading {
    TarotReadingType tarotReading = TarotReadingType::Upright;
    // GetReading returns this key as it is, without turning it into text.
    std::string readingLocKeyId;
    MIRELO_FIELDS(tarotReading, readingLocKeyId)
};

struct TarotCardData {
    std::int32_t OverrideWeight = 0;
    std::string CardLocKey;
    std::string sprite;
    std::vector<std::string> Tags;
    std::vector<TarotReading> Readings;
    MIRELO_FIELDS(OverrideWeight, CardLocKey, sprite, Tags, Readings)

    // Empty (with a warning) when the card has no text for that orientation.
    std::string GetReading(bool reversed) const;
};

struct TarotDeck {
    std::vector<TarotCardData> Cards;
    MIRELO_FIELDS(Cards)

    const TarotCardData* GetCardFromLocKey(const std::string& key) const;
    const TarotCardData* GetCardFromIndex(std::int32_t index) const;
};

struct TarotReadingData {
    ReadingType id = ReadingType::None;
    std::string readingName;
    TarotDeck deck;
    // One name for each card position, so the length of this list is also the card count of the
    // layout.
    std::vector<std::string> layoutNames;
    MIRELO_FIELDS(id, readingName, deck, layoutNames)

    std::size_t NumberOfCardsInLayout() const { return layoutNames.size(); }
    bool IsSpecialtyReading() const {
        // Just these three types count; any other, ReadingType::None included, gives false.
        return id == ReadingType::Love || id == ReadingType::Happiness || id == ReadingType::Success;
    }
    std::string DebugPrint() const;
};

struct TarotCharacterData {
    // A localization key; it is shown raw when there is no localization manager.
    std::string locName;
    TarotCharacters character = TarotCharacters::None;
    std::int32_t freeRewardDropWeight = 0;
    std::int32_t checkInWeight = 0;
    std::int32_t reading3CardCost = 0;
    std::int32_t readingSpecialtyCost = 0;
    ReadingType specialtyType = ReadingType::None;
    // Used for a line that names no expression of its own. If this is empty too, the portrait gets
    // no sprite name.
    std::string defaultExpression;
    std::string themeMusic;
    CharacterText reading3CardIntroText;
    CharacterText readingSpecialtyIntroText;
    CharacterText swipeReminderText;
    TarotTextPool readingWelcomePool;
    TarotTextPool checkInDays1_6Pool;
    TarotTextPool checkInDay7_Pool;
    TarotTextPool swipeDuringPreShufflePool;
    TarotTextPool swipeDuringPileCutPool;
    TarotTextPool swipeDuringChoosingPool;
    TarotTextPool swipeDuringReviewPool;
    TarotTextPool swipeDuringReadingPool;
    CharacterText checkInMissedDayText;
    CharacterText checkInDay7OutroText;
    MIRELO_FIELDS(locName, character, freeRewardDropWeight, checkInWeight, reading3CardCost, readingSpecialtyCost,
                  specialtyType, defaultExpression, themeMusic, reading3CardIntroText, readingSpecialtyIntroText,
                  swipeReminderText, readingWelcomePool, checkInDays1_6Pool, checkInDay7_Pool,
                  swipeDuringPreShufflePool, swipeDuringPileCutPool, swipeDuringChoosingPool, swipeDuringReviewPool,
                  swipeDuringReadingPool, checkInMissedDayText, checkInDay7OutroText)
};

struct TarotBackgroundData {
    TarotCharacters character = TarotCharacters::None;
    std::string background;
    MIRELO_FIELDS(character, background)
};

} // namespace Talvorin
