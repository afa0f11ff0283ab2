#pragma once
// The figures a token, portrait or dialog shows. 6 to 12 are the board's characters; the others
// are figures the player may choose for the own token.

#include <cstdint>

#include "runtime/Enum.h"

namespace Talvorin {

enum class BoardGameAvatarType : std::int32_t {
    None = -1,
    Loruen = 0,
    Magician = 1,
    Tirelle = 2,
    Hobrek = 3,
    Orvek = 4,
    Tollo = 5,
    Kesh = 6,
    Corvan = 7,
    Vilme = 8,
    Sivvel = 9,
    Tharro = 10,
    Sabrel = 11,
    Dravo = 12,
    Garrowin = 13,
    Ambrell = 14,
};
RUNTIME_ENUM(BoardGameAvatarType, None, Loruen, Magician, Tirelle, Hobrek, Orvek, Tollo, Kesh, Corvan, Vilme, Sivvel,
             Tharro, Sabrel, Dravo, Garrowin, Ambrell)

} // namespace Talvorin
