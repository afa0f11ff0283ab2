#pragma once

#include <cstdint>
#include <string>

#include "runtime/Enum.h"

namespace Talvorin {

// The characters shown as icons beside a tale (a flag set).
enum class FeaturedCharacters : std::int32_t {
    None = 0,
    Kesh = 1,
    Vilme = 2,
    Corvan = 4,
    Tharro = 8,
    Sabrel = 16,
    Dravo = 32,
    Pelwyn = 64,
    Calvey = 128,
    DOPE = 1048576
};
RUNTIME_FLAGS(FeaturedCharacters, None, Kesh, Vilme, Corvan, Tharro, Sabrel, Dravo, Pelwyn, Calvey, DOPE)

inline bool HasFlag(FeaturedCharacters set, FeaturedCharacters flag) {
    return (static_cast<std::int32_t>(set) & static_cast<std::int32_t>(flag)) != 0;
}

} // namespace Talvorin
