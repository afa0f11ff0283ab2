#pragma once

#include <cstdint>
#include <string>

#include "runtime/Enum.h"

namespace Talvorin {

enum class RewardType : std::int32_t {
    None = 0,
    Coin = 1,
    Key = 2,
    Trinket = 3,
    Reading = 4,
    BoardGamePowerUp = 5,
    Unknown = 6
};
RUNTIME_ENUM(RewardType, None, Coin, Key, Trinket, Reading, BoardGamePowerUp, Unknown)

// The fields of a reward that the wallet grants (the dailies own the rest).
struct RewardItem {
    RewardType rewardType = RewardType::None;
    std::int32_t amount = 0;
    std::string id; // trinket name of a trinket reward
};

} // namespace Talvorin
