/*
 * Adds a reward to the player's records and records an analytics event that pairs it with the coin
 * balance held before the grant.
 */
#include "boardgame/BoardGameRewardGrant.h"

#include "core/analytics/AnalyticsSystem.h"
#include "core/analytics/GotRewardEvent.h"
#include "dailies/RewardUtils.h"
#include "save/AppSaveFileManager.h"
#include "save/SaveServices.h"

namespace Talvorin {

void BoardGameRewardGrant::Give(AppSaveFileManager& manager, const RewardItem& reward, AppView where) {
    // Read before the grant, because a coin reward changes the balance: with 100 coins and a
    // reward of 50, the event carries 100.
    const std::int32_t coins = manager.Coins();
    if (reward.rewardType == RewardType::BoardGamePowerUp) {
        manager.GetBoardGameSaveData().AddPowerUp(static_cast<BoardGamePowerUpType>(reward.powerupType), reward.amount);
    } else {
        RewardUtils::GiveReward(manager, reward);
    }
    GotRewardEvent event(reward.id, RewardUtils::ToItemType(reward.rewardType), reward.amount, 0, CurrencyType::None,
                         coins, where);
    AnalyticsSystem::RecordEvent(event);
}

void BoardGameRewardGrant::GiveAll(AppSaveFileManager& manager, const std::vector<RewardItem>& rewards, AppView where) {
    for (const auto& reward : rewards) {
        Give(manager, reward, where);
    }
    // One request after the loop covers the whole list, and it goes out for an empty list too.
    SaveServices::RequestSaveAppData(false);
}

} // namespace Talvorin
