#pragma once
// The loot roll of a claimed loot box: a coin budget spent on power-ups, trinkets and keys in
// at most five rolls, the rest paid out as coins. A kind whose price or list is missing is
// never drawn, and no amount goes below 0.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/boardgame/BoardGamePowerUpType.h"
#include "save/RewardItem.h"

namespace Talvorin {

class BoardGameRandom;
struct CoinPurchaseData;

class LootUtils {
public:
    static std::vector<RewardItem> GenerateLootBoxRewardsWithData(const CoinPurchaseData& coinData,
                                                                  const std::vector<RewardItem>& trinkets,
                                                                  std::int32_t coinBudget, std::int32_t minCoinReward,
                                                                  const std::vector<RewardType>& validRewards,
                                                                  BoardGameRandom& random);
    static std::optional<RewardItem> GetRandomBoardGamePowerUpWithData(const CoinPurchaseData& coinData,
                                                                       std::int32_t coinBudget, std::int32_t& cost,
                                                                       BoardGameRandom& random);
    static bool PowerupCostSpriteIndexWithData(const CoinPurchaseData& coinData, BoardGamePowerUpType type,
                                               std::int32_t& cost, SpriteRewardsIndex& spriteIdx);
    static bool CheckDupliateReward(const RewardItem& newItem, const std::vector<RewardItem>& rewards);
    // One "boardgame.rewardline" per reward (icon of the "rewards" sheet and amount), each ending
    // in a line break.
    static std::string BuildRewardDescriptionString(const std::vector<RewardItem>& rewards);
};

} // namespace Talvorin
