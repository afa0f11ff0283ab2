/*
 * Checks how a loot box turns a budget into rewards and how its tuning data is read. Price lists
 * and trinkets are built in memory and go through LootUtils with a random source that always draws
 * the lowest value, so each result follows from the numbers of its case. The tuning test parses a
 * JSON text with some bad values, looks boxes up by set name and ends with the id carried by the
 * claimed event.
 */
#include <gtest/gtest.h>

#include "boardgame/LootBoxClaimedEvent.h"
#include "boardgame/LootBoxTuning.h"
#include "boardgame/LootUtils.h"
#include "tests/boardgame/BoardGameTestSupport.h"
#include "tests/harness/LogCapture.h"
#include "ui/CoinPurchaseData.h"

using namespace Talvorin;
using namespace BoardGameTesting;

namespace {

CoinPurchaseData Prices(std::initializer_list<std::pair<const char*, int>> prices) {
    CoinPurchaseData data;
    for (auto [id, price] : prices) {
        CoinPurchaseItem item;
        item.productId = id;
        // Each product gets a single bundle of one piece, so its price is the cost of one reward.
        item.bundles.push_back({1, price});
        data.CoinPurchaseItems.push_back(item);
    }
    return data;
}

std::vector<std::string> Describe(const std::vector<RewardItem>& rewards) {
    std::vector<std::string> out;
    for (const auto& r : rewards) {
        // One text for each reward in list order, such as "Key x2", so the order of the rewards is
        // compared too.
        out.push_back(r.id + " x" + std::to_string(r.amount));
    }
    return out;
}

TEST(LootTest, RollsSpendTheBudgetAndPayTheRestInTensOfCoins) {
    Testing::LogCapture quiet;
    RewardItem trinket(RewardType::Trinket, 1, "Locket");
    struct Case {
        const char* name;
        int budget, minimum;
        std::vector<RewardType> types;
        CoinPurchaseData prices;
        std::vector<RewardItem> trinkets;
        std::vector<std::string> rewards;
    };
    using R = RewardType;
    // The budget less the minimum is what may be spent. With 100 and 20 that is 80: two keys at 30
    // leave 20, too little for a third, and 20 plus the minimum gives 40 coins. With 50 and 65 the
    // -15 is cut toward zero to -10, giving 55. With 30 and no minimum the summon at 25 leaves 5,
    // which is cut to 0 coins.
    for (const Case& c : {
             Case{"keys until the budget runs short",
                  100,
                  20,
                  {R::Key},
                  Prices({{"key", 30}}),
                  {},
                  {"Key x2", "Coins x40"}},
             Case{"budget below the minimum", 50, 65, {R::Key}, Prices({{"key", 30}}), {}, {"Coins x55"}},
             Case{"budget equal to the minimum", 40, 40, {R::Key}, Prices({{"key", 1}}), {}, {"Coins x40"}},
             Case{"a trinket at exactly the budget is refused",
                  50,
                  0,
                  {R::Trinket},
                  Prices({{"trinket_purchase", 50}}),
                  {trinket},
                  {"Coins x50"}},
             Case{"one trinket, the second roll draws it again",
                  100,
                  0,
                  {R::Trinket},
                  Prices({{"trinket_purchase", 10}}),
                  {trinket},
                  {"Locket x1", "Coins x90"}},
             Case{"only the summon affordable",
                  30,
                  0,
                  {R::BoardGamePowerUp},
                  Prices({{"movespaces", 40}, {"movespaces2", 50}, {"summonnpc", 25}}),
                  {},
                  {"PowerUpItemSummonNPC x1", "Coins x0"}},
             Case{"no kinds, no trinkets, no prices", 100, 20, {}, Prices({}), {}, {"Coins x100"}},
             Case{"trinket kind with an empty list",
                  100,
                  20,
                  {R::Trinket},
                  Prices({{"trinket_purchase", 1}}),
                  {},
                  {"Coins x100"}},
             Case{"far below the minimum never pays below 0", 0, -500, {}, Prices({}), {}, {"Coins x0"}},
         }) {
        SCOPED_TRACE(c.name);
        // New for each case and without a script, so every draw gives its lower bound. That is why
        // the single trinket comes up again on the second roll.
        ScriptedRandom random;
        auto rewards =
            LootUtils::GenerateLootBoxRewardsWithData(c.prices, c.trinkets, c.budget, c.minimum, c.types, random);
        EXPECT_EQ(Describe(rewards), c.rewards);
    }
}

TEST(LootTest, TuningFindsTheBoxOfASetByItsWholeNumber) {
    Testing::LogCapture logs;
    // The text holds two mistakes on purpose, the unknown reward type "Sparkle" and a budget that
    // is a word. Neither may cost the box itself.
    auto tuning = LootBoxTuning::FromJson(
        R"({"mLootBoxes":[{"mName":"a","mBudget":100,"mMinCoinReward":20,"mValidRewardTypes":["Key","Sparkle"]},)"
        R"({"mName":"b","mBudget":"lots"}],)"
        R"("mLootBoxMappings":[{"mSetIndices":[1,2],"mName":"a"},{"mSetIndices":[3],"mName":"b"}]})");
    ASSERT_TRUE(tuning);
    ASSERT_EQ(tuning->mLootBoxes.size(), 2u);
    // The unknown type is left out and the valid one beside it stays.
    EXPECT_EQ(tuning->mLootBoxes[0].mValidRewardTypes, std::vector<RewardType>{RewardType::Key});
    // A budget that is not a number reads as 0.
    EXPECT_EQ(tuning->mLootBoxes[1].mBudget, 0);
    EXPECT_TRUE(tuning->mLootBoxes[1].mValidRewardTypes.empty());
    struct Case {
        const char* set;
        const char* box;
    };
    // The number after the prefix picks the mapping: 1 leads to box a and 3 to box b, and a bare
    // "2" works as well. No digits, a letter or plus sign before them, or a number too large for a
    // 32-bit int finds no box.
    for (const Case& c : {Case{"PostcardSet_1", "a"}, Case{"PostcardSet_3", "b"}, Case{"PostcardSet_", nullptr},
                          Case{"PostcardSet_x3", nullptr}, Case{"PostcardSet_+3", nullptr},
                          Case{"PostcardSet_99999999999", nullptr}, Case{"2", "a"}}) {
        const LootBoxItem* box = tuning->GetLootBox(c.set);
        if (c.box) {
            ASSERT_NE(box, nullptr) << c.set;
            EXPECT_EQ(box->mName, c.box);
        } else {
            EXPECT_EQ(box, nullptr) << c.set;
        }
    }
    // A root that is not an object is refused, whereas an empty object is valid tuning in which no
    // set has a box.
    EXPECT_FALSE(LootBoxTuning::FromJson("[]"));
    auto empty = LootBoxTuning::FromJson("{}");
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->GetLootBox("PostcardSet_1"), nullptr);

    // The id joins set and box with an underscore. The set name contains one too, so the id cannot
    // be taken apart at its first underscore.
    LootBoxClaimedEvent claimed(LootBoxClaimedEvent::IdFor("PostcardSet_3", "b"));
    EXPECT_EQ(claimed.EventName(), "lootbox_claimed_event");
    const auto attributes = claimed.Attributes();
    const std::string* id = attributes.Find("content_id");
    ASSERT_NE(id, nullptr);
    EXPECT_EQ(*id, "PostcardSet_3_b");
}

} // namespace
