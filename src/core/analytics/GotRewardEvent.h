#pragma once

#include <cstdint>
#include <string_view>

#include "core/analytics/CustomAnalytic.h"
#include "core/app/AppView.h"
#include "core/app/CurrencyType.h"
#include "core/app/ItemType.h"

namespace Talvorin {

// "got_reward": the player was given an item or content (a reward, a gift, an exchange or a purchase).
class GotRewardEvent : public CustomAnalytic {
public:
    GotRewardEvent(std::string_view contentId, ItemType itemType, std::int32_t quantity, std::int32_t cost,
                   CurrencyType costCurrency, std::int32_t playerCoinsBefore, AppView view)
        : CustomAnalytic("got_reward") {
        AddAttribute("content_id", contentId);
        AddAttribute("content_type", Runtime::EnumToString(itemType));
        AddMetric("quantity", quantity);
        AddMetric("cost", cost);
        AddAttribute("currency_type", Runtime::EnumToString(costCurrency));
        AddMetric("player_coins", playerCoinsBefore);
        AddAttribute("view", Runtime::EnumToString(view));
    }
};

} // namespace Talvorin
