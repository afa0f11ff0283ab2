#pragma once
// The authored rules of a game. Shared read-only between games; the bump effects built from
// its data belong to each game's engine.

#include <cstdint>
#include <vector>

#include "boardgame/BoardGameEffectData.h"
#include "boardgame/BoardGamePowerUp.h"
#include "boardgame/BoardGameRole.h"

namespace Talvorin {

struct BoardGameRules {
    std::int32_t rounds = 0;
    std::int32_t winHearts = 0;
    std::int32_t maxMovePlayer = 0;
    std::int32_t maxMoveNPC = 0;
    std::int32_t nightStartRound = -1;
    std::int32_t maxSquarePopulationNPC = -1;
    std::vector<BoardGameRole> turnOrder;
    std::vector<BoardGamePowerUp> availablePowerups;
    BoardGameEffectData bumpEffectData;
    BoardGameEffectData bumpEffectNightData;
    BoardGameEffectData bumpEffectSivvelData;
};

} // namespace Talvorin
