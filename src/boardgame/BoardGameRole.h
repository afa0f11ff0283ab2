#pragma once
// The positions of the rules' turn order; effect data names a player by its role.

#include <cstdint>

#include "runtime/Enum.h"

namespace Talvorin {

enum class BoardGameRole : std::int32_t { None = -1, Player = 0, Sivvel = 1, NPC0 = 2, NPC1 = 3, NPC2 = 4 };
RUNTIME_ENUM(BoardGameRole, None, Player, Sivvel, NPC0, NPC1, NPC2)

} // namespace Talvorin
