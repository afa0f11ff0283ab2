#pragma once
// The kinds of board-game power-up, as the saved stock and the rewards name them.

#include <cstdint>

#include "runtime/Enum.h"

namespace Talvorin {

enum class BoardGamePowerUpType : std::int32_t { None = -1, Move1Space = 0, Move2Space = 1, SummonNPC = 2 };
RUNTIME_ENUM(BoardGamePowerUpType, None, Move1Space, Move2Space, SummonNPC)

} // namespace Talvorin
