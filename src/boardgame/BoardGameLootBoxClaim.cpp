/*
 * Turns a complete postcard set into rewards. Roll works out the rewards without touching the
 * save, Grant uses up the cards and hands the rewards over, and Claim does both in turn. Roll and
 * Grant each go through OpenBox, so neither acts on a locked box.
 */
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

namespace {

// Returns the set's box, or null with a log line naming the first check that failed. The tuning is
// tested first because the box is looked up in it.
const LootBoxItem* OpenBox(const AppSaveFileManager& manager, const PostcardSet& set, const LootBoxTuning* tuning) {
    if (!tuning) {
        Logger::LogError("No LootBoxTuning! Make sure you are logged in!");
        return nullptr;
    }
    const LootBoxItem* box = tuning->GetLootBox(set.name);
    if (!box) {
        Logger::LogError("No LootBoxItem for set \"" + set.name + "\"! Make sure the loot box tuning data is correct!");
        return nullptr;
    }
    // An empty set is refused outright: Grant would have no cards to use up for it and would still
    // give rewards.
    if (set.postcards.empty() || !set.IsLootBoxUnlocked(manager)) {
        Logger::LogError("The loot box of \"" + set.name + "\" is not open");
        return nullptr;
    }
    return box;
}

} // namespace

std::optional<std::vector<RewardItem>> BoardGameLootBoxClaim::Roll(const AppSaveFileManager& manager,
                                                                   const PostcardSet& set, const LootBoxTuning* tuning,
                                                                   const CoinPurchaseData& prices,
                                                                   const std::vector<RewardItem>& trinkets,
                                                                   BoardGameRandom& random) {
    const LootBoxItem* box = OpenBox(manager, set, tuning);
    if (!box) {
        return std::nullopt;
    }
    // The box supplies the budget, the minimum coins and the allowed reward types; the caller
    // supplies prices, trinkets and the random source.
    return LootUtils::GenerateLootBoxRewardsWithData(prices, trinkets, box->mBudget, box->mMinCoinReward,
                                                     box->mValidRewardTypes, random);
}

bool BoardGameLootBoxClaim::Grant(AppSaveFileManager& manager, const PostcardSet& set, const LootBoxTuning* tuning,
                                  const std::vector<RewardItem>& rewards, const Granter& grant) {
    // Checked again because time may have passed since the roll, and the cards may have been used
    // meanwhile. Nothing has been changed yet at this point.
    const LootBoxItem* box = OpenBox(manager, set, tuning);
    if (!box) {
        return false;
    }
    for (const auto& postcard : set.postcards) {
        manager.RemovePostcard(postcard.character, postcard.place);
    }
    for (const auto& reward : rewards) {
        // Calling an empty std::function throws, so without a granter the rewards are skipped
        // while the cards are still used up.
        if (grant) {
            grant(reward);
        }
    }
    LootBoxClaimedEvent event(LootBoxClaimedEvent::IdFor(set.name, box->mName));
    AnalyticsSystem::RecordEvent(event);
    // Requested after the cards and the rewards, so a single save covers both.
    SaveServices::RequestSaveAppData(false);
    return true;
}

std::optional<std::vector<RewardItem>> BoardGameLootBoxClaim::Claim(AppSaveFileManager& manager, const PostcardSet& set,
                                                                    const LootBoxTuning* tuning,
                                                                    const CoinPurchaseData& prices,
                                                                    const std::vector<RewardItem>& trinkets,
                                                                    BoardGameRandom& random, const Granter& grant) {
    auto rewards = Roll(manager, set, tuning, prices, trinkets, random);
    // The order of the test matters: a failed roll stops here, before the empty result is read.
    // The caller gets rewards only if they were granted.
    if (!rewards || !Grant(manager, set, tuning, *rewards, grant)) {
        return std::nullopt;
    }
    return rewards;
}

} // namespace Talvorin
