/*
 * Answers questions about the tarot content by scanning its small lists from the front. Most
 * results are pointers into the manager's own vectors: they can be null and go stale if those
 * vectors change. Day rewards first pass through the choice between the two tunings, while names
 * and specialties go through the character record and fall back to a fixed value without one.
 */
#include "dailies/TarotDataManager.h"

#include "core/localization/LocalizationManager.h"
#include "foundation/Logger.h"

namespace Talvorin {

namespace {

// Returns the address of the entry itself, not a copy, which is why the list must outlive the
// result. Null means that no entry matched, also for an empty list.
template <class List, class Pred>
auto FirstOf(const List& list, Pred pred) -> decltype(&list.front()) {
    for (const auto& entry : list) {
        if (pred(entry)) {
            return &entry;
        }
    }
    return nullptr;
}

} // namespace

const DailyTarotTuning& TarotDataManager::ChosenTuning(bool visualOnly) const {
    // The main tuning is used both when no callback is installed and when the callback says no.
    // The flag is only passed on to it.
    return useAlternateTuning && useAlternateTuning(visualOnly) ? new_player_tuning : tuning;
}

const TarotReadingData* TarotDataManager::GetReadingData(ReadingType type) const {
    return FirstOf(decks, [&](const TarotReadingData& d) { return d.id == type; });
}

std::string TarotDataManager::GetReadingName(ReadingType type) const {
    const auto* data = GetReadingData(type);
    return data ? data->readingName : std::string();
}

const TarotCharacterData* TarotDataManager::GetCharacterData(TarotCharacters character) const {
    return FirstOf(characters, [&](const TarotCharacterData& c) { return c.character == character; });
}

ReadingType TarotDataManager::GetSpecialty(TarotCharacters character) const {
    const auto* data = GetCharacterData(character);
    // None can mean either a missing character or one without a specialty; callers can't tell them
    // apart from this.
    return data ? data->specialtyType : ReadingType::None;
}

std::string TarotDataManager::GetCharacterName(TarotCharacters character) const {
    const auto* data = GetCharacterData(character);
    if (!data) {
        return "NONE";
    }
    auto* loc = LocalizationManager::Instance();
    return loc ? loc->GetText(data->locName) : data->locName;
}

// Fixed, unlocalized names that need no content loaded. The fallback here is "None", unlike the
// "NONE" of GetCharacterName.
std::string TarotDataManager::GetCharacterNameLC(TarotCharacters character) {
    switch (character) {
    case TarotCharacters::Kesh: return "Kesh";
    case TarotCharacters::Vilme: return "Vilme";
    case TarotCharacters::Corvan: return "Corvan";
    case TarotCharacters::Tharro: return "Tharro";
    case TarotCharacters::Sabrel: return "Sabrel";
    case TarotCharacters::Dravo: return "Dravo";
    default: return "None";
    }
}

const TarotBackgroundData* TarotDataManager::GetCharacterBackground(TarotCharacters character) const {
    return FirstOf(backgrounds, [&](const TarotBackgroundData& b) { return b.character == character; });
}

const TarotBackgroundData* TarotDataManager::GetCharacterMenuBackground(TarotCharacters character) const {
    return FirstOf(menuBackgrounds, [&](const TarotBackgroundData& b) { return b.character == character; });
}

const CharacterText* TarotDataManager::GetFTUEText(FTUE_Lines slot) const {
    const auto index = static_cast<std::size_t>(slot);
    // The bound is the vector's real size, not Max, so content with fewer lines gives null rather
    // than a read past the end.
    return index < tuning.ftueText.size() ? &tuning.ftueText[index] : nullptr;
}

std::string TarotDataManager::GetInstructionText(Instruction_Lines slot) const {
    const auto index = static_cast<std::size_t>(slot);
    return index < tuning.instructionText.size() ? tuning.instructionText[index] : std::string();
}

const TarotReward* TarotDataManager::GetDayRewardForDay(std::size_t dayIndex, bool visualOnly) const {
    const auto& chosen = ChosenTuning(visualOnly);
    // The index counts from zero: with six entries, index 5 is day 6, and index 6 is logged and
    // gives null. Day 7 goes through GetDay7RewardForCharacter instead, which gives null without
    // logging.
    if (dayIndex >= chosen.dayRewards.size()) {
        Logger::LogError("GetDayRewardForDay() - no reward for day index " + std::to_string(dayIndex));
        return nullptr;
    }
    return &chosen.dayRewards[dayIndex];
}

const TarotDay7Reward* TarotDataManager::GetDay7RewardForCharacter(TarotCharacters character, bool visualOnly) const {
    return FirstOf(ChosenTuning(visualOnly).day7Reward,
                   [&](const TarotDay7Reward& r) { return r.character == character; });
}

} // namespace Talvorin
