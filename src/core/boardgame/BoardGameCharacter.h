#pragma once
// The board game's own character numbering. It keys postcards, heart counters and rewards, so
// the save layer needs it too; it differs from the story's Characters.

#include <cstdint>

#include "runtime/Enum.h"

namespace Talvorin {

enum class BoardGameCharacter : std::int32_t {
    None = -1,
    Player = 0,
    Kesh = 1,
    Corvan = 2,
    Vilme = 3,
    Sivvel = 4,
    Tharro = 5,
    Sabrel = 6,
    Dravo = 7,
};
RUNTIME_ENUM(BoardGameCharacter, None, Player, Kesh, Corvan, Vilme, Sivvel, Tharro, Sabrel, Dravo)

} // namespace Talvorin
