#pragma once
// The tarot content holder: reading types with their decks, the characters, both reward
// tunings and the backgrounds. Every lookup answers the first match.

#include <functional>
#include <string>
#include <vector>

#include "dailies/TarotContent.h"

namespace Talvorin {

class TarotDataManager {
public:
    std::vector<TarotReadingData> decks;
    std::vector<TarotCharacterData> characters;
    DailyTarotTuning tuning;
    DailyTarotTuning new_player_tuning;
    std::vector<TarotBackgroundData> backgrounds;
    std::vector<TarotBackgroundData> menuBackgrounds;
    MIRELO_FIELDS(decks, characters, tuning, new_player_tuning, backgrounds, menuBackgrounds)

    // Whether the new-player tuning applies (given the visual-only flag); none: the main one.
    // The game's wiring installs the account's creation date against "DailyTarotNewPlayer".
    std::function<bool(bool visualOnly)> useAlternateTuning;

    const TarotReadingData* GetReadingData(ReadingType type) const;
    std::string GetReadingName(ReadingType type) const;
    const TarotCharacterData* GetCharacterData(TarotCharacters character) const;
    ReadingType GetSpecialty(TarotCharacters character) const;
    // The localized display name; "NONE" without an entry.
    std::string GetCharacterName(TarotCharacters character) const;
    static std::string GetCharacterNameLC(TarotCharacters character);
    const TarotBackgroundData* GetCharacterBackground(TarotCharacters character) const;
    const TarotBackgroundData* GetCharacterMenuBackground(TarotCharacters character) const;
    // Tutorial lines and instructions come from the main tuning always.
    const CharacterText* GetFTUEText(FTUE_Lines slot) const;
    std::string GetInstructionText(Instruction_Lines slot) const;
    // None when the tuning holds no entry for the day (a content fault, logged).
    const TarotReward* GetDayRewardForDay(std::size_t dayIndex, bool visualOnly) const;
    const TarotDay7Reward* GetDay7RewardForCharacter(TarotCharacters character, bool visualOnly) const;

private:
    const DailyTarotTuning& ChosenTuning(bool visualOnly) const;
};

} // namespace Talvorin
