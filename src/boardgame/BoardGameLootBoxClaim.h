#pragma once
// Claiming a set's loot box: the rewards are rolled, one copy of every postcard of the set is
// used up, then the rewards are granted, then the app record is uploaded once, so no uploaded
// record ever holds both the full set and its rewards.

#include <functional>
#include <optional>
#include <vector>

#include "save/RewardItem.h"

namespace Talvorin {

class AppSaveFileManager;
class BoardGameRandom;
class LootBoxTuning;
struct CoinPurchaseData;
struct PostcardSet;

class BoardGameLootBoxClaim {
public:
    using Granter = std::function<void(const RewardItem&)>;

    // The rewards the box would give, rolled now; none (logged) when the box is locked or has no
    // tuning.
    static std::optional<std::vector<RewardItem>> Roll(const AppSaveFileManager& manager, const PostcardSet& set,
                                                       const LootBoxTuning* tuning, const CoinPurchaseData& prices,
                                                       const std::vector<RewardItem>& trinkets,
                                                       BoardGameRandom& random);
    // Claims rolled rewards: false (logged), changing nothing, when the box is no longer open.
    static bool Grant(AppSaveFileManager& manager, const PostcardSet& set, const LootBoxTuning* tuning,
                      const std::vector<RewardItem>& rewards, const Granter& grant);
    // Roll and Grant at once: the granted rewards.
    static std::optional<std::vector<RewardItem>> Claim(AppSaveFileManager& manager, const PostcardSet& set,
                                                        const LootBoxTuning* tuning, const CoinPurchaseData& prices,
                                                        const std::vector<RewardItem>& trinkets,
                                                        BoardGameRandom& random, const Granter& grant);
};

} // namespace Talvorin
