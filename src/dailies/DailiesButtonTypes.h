#pragma once
// The groups of the dailies hub's buttons, named exactly as the title data's
// "dailies_button_order" names them (letter case included).

#include <cstdint>
#include <optional>
#include <string_view>

#include "runtime/Enum.h"

namespace Talvorin {

enum class DailiesButtonTypes : std::int32_t {
    None = 0,
    Tarot = 1,
    WheelOfFortune = 2,
    Amorvane = 3,
    CommunityGame = 4,
    CommunityStream = 5,
};
RUNTIME_ENUM(DailiesButtonTypes, None, Tarot, WheelOfFortune, Amorvane, CommunityGame, CommunityStream)

namespace DailiesButtonTypeNames {
// Exact match only; none for any other text.
std::optional<DailiesButtonTypes> FromName(std::string_view name);
} // namespace DailiesButtonTypeNames

} // namespace Talvorin
