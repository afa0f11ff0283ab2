#pragma once
// The pictures and names of the board's places as the postcard pages show them: each place has
// a day and a night picture (the postcard's background and the wheel's icon) and a name key.

#include <string>

#include "core/boardgame/BoardGameCharacter.h"
#include "core/boardgame/BoardGameNodePlace.h"

namespace Talvorin {

class BoardGamePostcardArt {
public:
    static constexpr const char* kFolder = "Assets/Art/BoardGame/Postcards/";
    static constexpr const char* kFrame = "Assets/Art/BoardGame/Postcards/PostcardFrame.png";
    static constexpr const char* kBack = "Assets/Art/BoardGame/Postcards/PostcardBack.png";
    static constexpr const char* kCheck = "Assets/Art/BoardGame/Postcards/Check.png";
    static constexpr const char* kNewBadge = "Assets/Art/BoardGame/Postcards/NewBadge.png";
    static constexpr const char* kWheel = "Assets/Art/BoardGame/Postcards/PostcardWheel.png";
    static constexpr const char* kWheelPointer = "Assets/Art/BoardGame/Postcards/WheelPointer.png";
    static constexpr const char* kLock = "Assets/Art/Icons/Lock.png";
    static constexpr const char* kLootBoxLocked = "Assets/Art/BoardGame/LootBox/LootBoxLocked.png";
    static constexpr const char* kLootBoxHighlighted = "Assets/Art/BoardGame/LootBox/LootBoxHighlighted.png";
    static constexpr const char* kLootBoxGlow = "Assets/Art/BoardGame/LootBox/LootBoxGlow.png";

    // Empty for None or an unknown place.
    static std::string Background(BoardGameNodePlace place, bool isDay);
    // The two places that are shown by night even without a night win.
    static bool IsNightPlace(BoardGameNodePlace place);
    static std::string PlaceNameKey(BoardGameNodePlace place);
    // The localized name; empty (logged) for a place without one.
    static std::string PlaceName(BoardGameNodePlace place);
    // The title of a postcard view: the name without its tags, trimmed, in upper case.
    static std::string PlaceTitle(BoardGameNodePlace place);
    static std::string CharacterName(BoardGameCharacter character);
};

} // namespace Talvorin
