/*
 * Turns check-in rewards into the texts and coin numbers that the popup shows. The functions keep
 * no state, but Summary also writes a preference for the character choice.
 */
#include "dailies/TarotCheckInSummary.h"

#include "core/app/PlayerPrefConst.h"
#include "engine/io/PlayerPrefs.h"
#include "runtime/Format.h"

namespace Talvorin {

namespace {

// Days are counted from 0, so the loop covers indices 0 to 5 and index 6 is day 7.
constexpr int kDaysBefore7 = 6;
constexpr int kDay7Index = 6;

} // namespace

int TarotCheckInSummary::GetCoinAmountFromRewardList(const Rewards& rewards) {
    int coins = 0;
    for (const auto& r : rewards) {
        if (r.reward.type == RewardType::Coin) {
            // Coin entries add up: 50 and 25 give 75, and a list without coins gives 0.
            coins += r.reward.amount;
        }
    }
    return coins;
}

// Returns the first match as a pointer into the caller's list, so it is valid only while that list
// lives unchanged.
const DailyTarotManager::CheckInReward* TarotCheckInSummary::GetRewardOfType(const Rewards& rewards, RewardType type) {
    for (const auto& r : rewards) {
        if (r.reward.type == type) {
            return &r;
        }
    }
    return nullptr;
}

std::vector<int> TarotCheckInSummary::DayCoins(DailyTarotManager& tarot, TarotCharacters host) {
    std::vector<int> coins;
    for (int day = 0; day < kDaysBefore7; ++day) {
        coins.push_back(GetCoinAmountFromRewardList(tarot.GetCheckInReward(host, day, true)));
    }
    return coins;
}

std::string TarotCheckInSummary::Day7Text(DailyTarotManager& tarot, TarotCharacters host) {
    return Runtime::Format("{0} COINS<br><size=70%>FREE READING",
                           GetCoinAmountFromRewardList(tarot.GetCheckInReward(host, kDay7Index, true)));
}

std::string TarotCheckInSummary::Summary(const Rewards& granted, const TarotDataManager& content) {
    // A reading takes precedence: when coins came with it, the line names the reading alone.
    if (const auto* reading = GetRewardOfType(granted, RewardType::Reading)) {
        Engine::PlayerPrefs::SetInt(PlayerPrefConst::PREF_JUST_GOT_FREE_READING,
                                    static_cast<int>(reading->reward.character));
        return Runtime::Format("You got a free {0} with {1}!", content.GetReadingName(reading->reward.reading),
                               content.GetCharacterName(reading->reward.character));
    }
    if (const auto* coins = GetRewardOfType(granted, RewardType::Coin)) {
        return Runtime::Format("You got {0} coins!", coins->reward.amount);
    }
    return "You got a reward!";
}

} // namespace Talvorin
