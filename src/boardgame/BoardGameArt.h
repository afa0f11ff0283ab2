#pragma once
// Where the board game's generated pictures are, by character and time of day.

#include <string>

#include "core/boardgame/BoardGameAvatarType.h"
#include "core/boardgame/BoardGameCharacter.h"
#include "runtime/Enum.h"

namespace Talvorin::BoardGameArt {

inline constexpr const char* kEncounterDay = "Assets/Art/BoardGame/Encounter_Day.png";
inline constexpr const char* kEncounterNight = "Assets/Art/BoardGame/Encounter_Night.png";

inline std::string TokenSprite(BoardGameCharacter character) {
    return "Assets/Art/BoardGame/Tokens/" + Runtime::EnumToString(character) + ".png";
}

// The familiar has its own portrait; the others wear their story portraits.
inline std::string PortraitSprite(BoardGameCharacter character) {
    if (character == BoardGameCharacter::Sivvel) {
        return "Assets/Art/BoardGame/SivvelPortrait.png";
    }
    const std::string name = Runtime::EnumToString(character);
    return "Assets/Art/Portraits/" + name + "/" + name + "_Happy.png";
}

// A board character's plain portrait by its avatar; other figures have none.
inline std::string PortraitSprite(BoardGameAvatarType avatar) {
    const auto value = static_cast<int>(avatar);
    if (value < static_cast<int>(BoardGameAvatarType::Kesh) || value > static_cast<int>(BoardGameAvatarType::Dravo)) {
        return {};
    }
    return PortraitSprite(static_cast<BoardGameCharacter>(value - 5));
}

// The generic pictures behind an encounter at a place without its own.
inline const char* EncounterBackground(bool night) { return night ? kEncounterNight : kEncounterDay; }

} // namespace Talvorin::BoardGameArt
