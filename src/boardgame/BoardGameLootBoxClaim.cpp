#include "boardgame/BoardGameLootBoxClaim.h"

#include "boardgame/LootBoxClaimedEvent.h"
#include "boardgame/LootBoxTuning.h"
#include "boardgame/LootUtils.h"
#include "boardgame/PostcardSet.h"
#include "core/analytics/AnalyticsSystem.h"
#include "foundation/Logger.h"
#include "save/AppSaveFileManager.h"
#include "save/SaveServices.h"

namespace Talvorin {

std::optional<std::vector<RewardItem>> BoardGameLootBoxClaim::Claim(AppSaveFileManager& manager, const PostcardSet& set,
                                                                    const LootBoxTuning* tuning,
                                                                    const CoinPurchaseData& prices,
                                                                    const std::vector<RewardItem>& trinkets,
                                                                    BoardGameRandom& random, const Grant& grant) {
    if (!tuning) {
        Logger::LogError("No LootBoxTuning! Make sure you are logged in!");
        return std::nullopt;
    }
    const LootBoxItem* box = tuning->GetLootBox(set.name);
    if (!box) {
        Logger::LogError("No LootBoxItem for set \"" + set.name + "\"! Make sure the loot box tuning data is correct!");
        return std::nullopt;
    }
    if (set.postcards.empty() || !set.IsLootBoxUnlocked(manager)) {
        Logger::LogError("The loot box of \"" + set.name + "\" is not open");
        return std::nullopt;
    }
    auto rewards = LootUtils::GenerateLootBoxRewardsWithData(prices, trinkets, box->mBudget, box->mMinCoinReward,
                                                             box->mValidRewardTypes, random);
    for (const auto& postcard : set.postcards) {
        manager.RemovePostcard(postcard.character, postcard.place);
    }
    for (const auto& reward : rewards) {
        if (grant) {
            grant(reward);
        }
    }
    LootBoxClaimedEvent event(LootBoxClaimedEvent::IdFor(set.name, box->mName));
    AnalyticsSystem::RecordEvent(event);
    SaveServices::RequestSaveAppData(false);
    return rewards;
}

} // namespace Talvorin
