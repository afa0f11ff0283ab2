#pragma once

#include <cstdint>

#include "runtime/Enum.h"

namespace Talvorin {

// The characters of tarot readings and dialogue stages; 1 to 6 are the story's main characters.
enum class TarotCharacters : std::int32_t {
    None = 0,
    Kesh = 1,
    Vilme = 2,
    Corvan = 3,
    Tharro = 4,
    Sabrel = 5,
    Dravo = 6,
    Sivvel = 7,
    Quellin = 8,
    Orvek = 9,
    Tollo = 10,
    Max = 11,
};
RUNTIME_ENUM(TarotCharacters, None, Kesh, Vilme, Corvan, Tharro, Sabrel, Dravo, Sivvel, Quellin, Orvek, Tollo, Max)

} // namespace Talvorin
