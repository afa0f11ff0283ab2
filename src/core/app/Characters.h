#pragma once

#include <cstdint>

#include "runtime/Enum.h"

namespace Talvorin {

// The story characters; the value is both the route index and the story-save slot.
enum class Characters : std::int32_t {
    None = 0,
    Kesh = 1,
    Vilme = 2,
    Corvan = 3,
    Tharro = 4,
    Sabrel = 5,
    Dravo = 6,
    Max = 7
};
RUNTIME_ENUM(Characters, None, Kesh, Vilme, Corvan, Tharro, Sabrel, Dravo, Max)

} // namespace Talvorin
