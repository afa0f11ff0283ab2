/*
 * Turns a coin budget into a list of rewards and a list of rewards into display text.
 * GenerateLootBoxRewardsWithData makes the rolls, leaves the choice of a power-up to
 * GetRandomBoardGamePowerUpWithData and discards repeats through CheckDupliateReward. Prices come
 * from the coin purchase data by product id, and a product without a price cannot be bought. The
 * functions keep no state of their own; the result depends on the arguments and on the random
 * source, which each draw advances.
 */
#include "boardgame/LootUtils.h"

#include <algorithm>

#include "boardgame/BoardGameRandom.h"
#include "core/localization/LocalizationManager.h"
#include "runtime/Format.h"
#include "ui/CoinPurchaseData.h"

namespace Talvorin {

namespace {

// An unknown product and an item without a price both come back as nullopt, so callers need a
// single check.
std::optional<std::int32_t> PriceOf(const CoinPurchaseData& coinData, std::string_view productId) {
    const CoinPurchaseItem* item = coinData.GetItemByProductID(productId);
    return item ? item->GetPrice(1) : std::nullopt;
}

} // namespace

// The return value tells whether a price was found. A cost of 0 with false means "not for sale",
// not "free", so callers must test the result before they use the cost. When only the price is
// missing, spriteIdx is still set to the type's icon.
bool LootUtils::PowerupCostSpriteIndexWithData(const CoinPurchaseData& coinData, BoardGamePowerUpType type,
                                               std::int32_t& cost, SpriteRewardsIndex& spriteIdx) {
    const char* product = nullptr;
    switch (type) {
    case BoardGamePowerUpType::Move1Space:
        product = "movespaces";
        spriteIdx = SpriteRewardsIndex::MoveOneSpace;
        break;
    case BoardGamePowerUpType::Move2Space:
        product = "movespaces2";
        spriteIdx = SpriteRewardsIndex::MoveTwoSpace;
        break;
    case BoardGamePowerUpType::SummonNPC:
        product = "summonnpc";
        spriteIdx = SpriteRewardsIndex::SummonNPC;
        break;
    default:
        cost = 0;
        spriteIdx = SpriteRewardsIndex::NoSprite;
        return false;
    }
    auto price = PriceOf(coinData, product);
    cost = price.value_or(0);
    return price.has_value();
}

// Collects the types that have a price within the budget, then draws among those alone. With
// prices 20, 40 and 60 and a budget of 45, the draw is between the first two.
std::optional<RewardItem> LootUtils::GetRandomBoardGamePowerUpWithData(const CoinPurchaseData& coinData,
                                                                       std::int32_t coinBudget, std::int32_t& cost,
                                                                       BoardGameRandom& random) {
    struct Affordable {
        BoardGamePowerUpType type;
        std::int32_t cost;
        SpriteRewardsIndex icon;
    };
    std::vector<Affordable> affordable;
    for (auto type :
         {BoardGamePowerUpType::Move1Space, BoardGamePowerUpType::Move2Space, BoardGamePowerUpType::SummonNPC}) {
        std::int32_t price = 0;
        SpriteRewardsIndex icon = SpriteRewardsIndex::NoSprite;
        if (PowerupCostSpriteIndexWithData(coinData, type, price, icon) && price <= coinBudget) {
            affordable.push_back({type, price, icon});
        }
    }
    // Reset before the early return, so an empty result comes with a cost of 0 and takes no random
    // draw.
    cost = 0;
    if (affordable.empty()) {
        return std::nullopt;
    }
    // The drawn number is used directly as an index, so Range must exclude its upper bound.
    const Affordable& pick = affordable[static_cast<std::size_t>(random.Range(0, static_cast<int>(affordable.size())))];
    RewardItem reward(RewardType::BoardGamePowerUp, 1, "PowerUpItem" + Runtime::EnumToString(pick.type));
    reward.titleLocKey = "title";
    reward.descLocKey = "desc";
    // Converted by number, so the two enums must agree on the values of these types.
    reward.powerupType = static_cast<PowerUpType>(pick.type);
    reward.fontSpriteIndex = pick.icon;
    cost = pick.cost;
    return reward;
}

// Equality is whatever RewardItem::CompareTo decides, with the reward already in the list on the
// left-hand side.
bool LootUtils::CheckDupliateReward(const RewardItem& newItem, const std::vector<RewardItem>& rewards) {
    return std::any_of(rewards.begin(), rewards.end(), [&](const RewardItem& r) { return r.CompareTo(newItem); });
}

// The minimum coins are set aside first and the rest is spent. With a budget of 105, a minimum of
// 20 and one key bought at 30, 85 shrinks to 55 and the coin reward is 20 + 50 = 70.
std::vector<RewardItem> LootUtils::GenerateLootBoxRewardsWithData(const CoinPurchaseData& coinData,
                                                                  const std::vector<RewardItem>& trinkets,
                                                                  std::int32_t coinBudget, std::int32_t minCoinReward,
                                                                  const std::vector<RewardType>& validRewards,
                                                                  BoardGameRandom& random) {
    std::vector<RewardItem> rewards;
    RewardItem keys(RewardType::Key, 0, "Key");
    keys.fontSpriteIndex = SpriteRewardsIndex::Key;
    const auto keyPrice = PriceOf(coinData, "key");
    const auto trinketPrice = PriceOf(coinData, "trinket_purchase");

    // Widened to 64 bits so that the subtraction cannot overflow. A minimum above the budget makes
    // this negative, and then no roll takes place.
    std::int64_t budget = static_cast<std::int64_t>(coinBudget) - minCoinReward;
    // A roll that buys nothing, because of a repeat, a missing price or too little budget, still
    // counts toward the five.
    for (int roll = 0; roll < 5 && budget > 0 && !validRewards.empty(); ++roll) {
        const RewardType kind =
            validRewards[static_cast<std::size_t>(random.Range(0, static_cast<int>(validRewards.size())))];
        if (kind == RewardType::BoardGamePowerUp) {
            std::int32_t cost = 0;
            // The budget left is 64-bit and is capped here to fit the 32-bit parameter.
            auto powerUp = GetRandomBoardGamePowerUpWithData(
                coinData, static_cast<std::int32_t>(std::min<std::int64_t>(budget, INT32_MAX)), cost, random);
            if (powerUp && !CheckDupliateReward(*powerUp, rewards)) {
                rewards.push_back(*powerUp);
                budget -= cost;
            }
        } else if (kind == RewardType::Trinket) {
            if (trinketPrice && *trinketPrice < budget && !trinkets.empty()) {
                const RewardItem& trinket =
                    trinkets[static_cast<std::size_t>(random.Range(0, static_cast<int>(trinkets.size())))];
                if (!CheckDupliateReward(trinket, rewards)) {
                    rewards.push_back(trinket);
                    budget -= *trinketPrice;
                }
            }
        } else if (kind == RewardType::Key) {
            if (keyPrice && budget >= *keyPrice) {
                // Keys pile up in one entry instead of being checked as repeats; it joins the list
                // after the rolls, if at least one was bought.
                ++keys.amount;
                budget -= *keyPrice;
            }
        }
    }
    if (keys.amount >= 1) {
        rewards.push_back(keys);
    }
    RewardItem coins(RewardType::Coin, 0, "Coins");
    coins.fontSpriteIndex = SpriteRewardsIndex::Coin;
    // Integer division drops the units of what is left: 55 becomes 50. The minimum is added
    // unrounded.
    const std::int64_t amount = static_cast<std::int64_t>(minCoinReward) + budget / 10 * 10;
    coins.amount = static_cast<std::int32_t>(std::clamp<std::int64_t>(amount, 0, INT32_MAX));
    // Coins are added even when the amount is 0, so the result is not empty.
    rewards.push_back(coins);
    // Stable, so rewards that the comparison ranks equal stay in the order they were drawn.
    std::stable_sort(rewards.begin(), rewards.end(), RewardItem::SortByRewardType);
    return rewards;
}

std::string LootUtils::BuildRewardDescriptionString(const std::vector<RewardItem>& rewards) {
    auto* loc = LocalizationManager::Instance();
    // Without a localization manager a built-in pattern with the same three placeholders is used:
    // sheet name, icon index, amount.
    const std::string line = loc ? loc->GetText("boardgame.rewardline") : "<sprite=\"{0}\" index={1}> {2}";
    std::string text;
    for (const auto& reward : rewards) {
        text +=
            Runtime::Format(line, "rewards", static_cast<std::int32_t>(reward.fontSpriteIndex), reward.amount) + "\n";
    }
    return text;
}

} // namespace Talvorin
