#pragma once
// An authored power-up: its kind, what it does and the product id of its coin price.

#include <string>

#include "boardgame/BoardGameEffectData.h"
#include "core/boardgame/BoardGamePowerUpType.h"

namespace Talvorin {

struct BoardGamePowerUp {
    using Type = BoardGamePowerUpType;
    Type type = Type::None;
    BoardGameEffectData effect;
    std::string CoinPurchaseId;
    std::string icon;
};

} // namespace Talvorin
