#pragma once
// What the check-in popup shows of a check-in: the coins on each day's icon, the day-7 icon's
// text and the one-line summary of what was received. A free reading among the rewards leaves
// its character's number in the "JustGotFreeReading" preference for the character choice.

#include <string>
#include <vector>

#include "dailies/DailyTarotManager.h"

namespace Talvorin {

class TarotCheckInSummary {
public:
    using Rewards = std::vector<DailyTarotManager::CheckInReward>;

    static int GetCoinAmountFromRewardList(const Rewards& rewards);
    static const DailyTarotManager::CheckInReward* GetRewardOfType(const Rewards& rewards, RewardType type);
    // The display coins of days 1 to 6 for the host, by day index.
    static std::vector<int> DayCoins(DailyTarotManager& tarot, TarotCharacters host);
    static std::string Day7Text(DailyTarotManager& tarot, TarotCharacters host);
    static std::string Summary(const Rewards& granted, const TarotDataManager& content);
};

} // namespace Talvorin
