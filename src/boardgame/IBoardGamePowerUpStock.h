#pragma once
// Where the human's power-up counts live (the saved board-game state in the game). The engine
// reads and spends through it and never reaches the save record itself.

#include <cstdint>

#include "core/boardgame/BoardGamePowerUpType.h"

namespace Talvorin {

class IBoardGamePowerUpStock {
public:
    virtual ~IBoardGamePowerUpStock() = default;
    virtual std::int32_t GetPowerUp(BoardGamePowerUpType type) const = 0;
    // A signed change; negative spends.
    virtual void AddPowerUp(BoardGamePowerUpType type, std::int32_t amount) = 0;
};

} // namespace Talvorin
