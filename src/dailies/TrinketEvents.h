#pragma once

#include <cstdint>
#include <string_view>

#include "core/analytics/CustomAnalytic.h"

namespace Talvorin {

// "trinket_exchange": trinkets sold for coins.
class TrinketExchangeEvent : public CustomAnalytic {
public:
    TrinketExchangeEvent(std::int32_t numTrinketsSold, std::int32_t coinsEarned) : CustomAnalytic("trinket_exchange") {
        AddMetric("quantity", numTrinketsSold);
        AddMetric("player_coins", coinsEarned);
    }
};

// "scene_unlocked": a special scene was unlocked with trinkets.
class SceneUnlockedEvent : public CustomAnalytic {
public:
    explicit SceneUnlockedEvent(std::string_view sceneName) : CustomAnalytic("scene_unlocked") {
        AddAttribute("scene_id", sceneName);
    }
};

} // namespace Talvorin
