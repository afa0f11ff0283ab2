/*
 * Checks how a completed postcard set is traded for loot box rewards, and that the shipped set
 * list loads. Sets and tuning are parsed from JSON, cards are put into a save manager, and Claim
 * is given a callback that receives each reward. The order matters: the cards go first, then the
 * grants, then a single upload request. The callback checks the first two steps from inside the
 * claim, while the request list is compared afterwards.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "boardgame/BoardGameLootBoxClaim.h"
#include "boardgame/LootBoxTuning.h"
#include "boardgame/PostcardSetList.h"
#include "save/AppSaveFileManager.h"
#include "tests/boardgame/BoardGameTestSupport.h"
#include "tests/save/SaveTestSupport.h"
#include "ui/CoinPurchaseData.h"

using namespace Talvorin;
using namespace BoardGameTesting;

namespace {

class BoardGameLootBoxClaimTest : public SaveTesting::SaveTest {
protected:
    PostcardData Held(BoardGameCharacter c, BoardGameNodePlace p, PostcardData::PostCardState state) {
        PostcardData card;
        card.mCharacter = c;
        card.mPlace = p;
        // Despite its prefix, mbNew holds an enum state, not a bool. With an amount of 1, a single
        // claim is enough to use the card up.
        card.mbNew = state;
        card.mAmount = 1;
        return card;
    }
};

TEST_F(BoardGameLootBoxClaimTest, AClaimUsesUpTheSetThenGrantsThenUploadsOnce) {
    // Characters and places may be given by name or by number, and this set mixes both forms.
    auto sets = PostcardSetList::FromJson(
        R"({"lootBoxSets":[{"name":"PostcardSet_3","postcards":[{"character":"Kesh","place":"TownSquare"},)"
        R"({"character":2,"place":1}]},{"name":"PostcardSet_2","postcards":[]}]})");
    ASSERT_TRUE(sets);
    ASSERT_EQ(sets->lootBoxSets.size(), 1u) << "an empty set is left out";
    const PostcardSet& set = sets->lootBoxSets[0];
    // The mapping's 3 matches the number in the set's name, not its position in the list, which is
    // 0.
    auto tuning = LootBoxTuning::FromJson(
        R"({"mLootBoxes":[{"mName":"b","mBudget":100,"mMinCoinReward":20,"mValidRewardTypes":["Key"]}],)"
        R"("mLootBoxMappings":[{"mSetIndices":[3],"mName":"b"}]})");
    CoinPurchaseData prices;
    CoinPurchaseItem key;
    key.productId = "key";
    key.bundles.push_back({1, 30});
    prices.CoinPurchaseItems.push_back(key);

    AppTuningData appTuning;
    AppSaveFileManager manager(appTuning);
    manager.AddPostcard(
        Held(BoardGameCharacter::Kesh, BoardGameNodePlace::TownSquare, PostcardData::PostCardState::New));
    manager.AddPostcard(
        Held(BoardGameCharacter::Corvan, BoardGameNodePlace::TheForest, PostcardData::PostCardState::Unviewed));
    ScriptedRandom random;
    std::vector<std::string> granted;
    auto grant = [&](const RewardItem& r) {
        EXPECT_FALSE(manager.HasPostcard(BoardGameCharacter::Kesh, BoardGameNodePlace::TownSquare))
            << "the set is used up before anything is granted";
        EXPECT_TRUE(saveData.appRequests.empty()) << "no upload between the two";
        granted.push_back(r.id + " x" + std::to_string(r.amount));
    };
    EXPECT_FALSE(BoardGameLootBoxClaim::Claim(manager, set, &*tuning, prices, {}, random, grant)) << "one still New";
    manager.GetPostcard(BoardGameCharacter::Kesh, BoardGameNodePlace::TownSquare)->mbNew =
        PostcardData::PostCardState::Unviewed;
    EXPECT_FALSE(BoardGameLootBoxClaim::Claim(manager, set, nullptr, prices, {}, random, grant)) << "no tuning";
    // Refused claims must leave the cards alone as well, or the claim below would find the set
    // incomplete.
    EXPECT_TRUE(granted.empty());

    auto rewards = BoardGameLootBoxClaim::Claim(manager, set, &*tuning, prices, {}, random, grant);
    ASSERT_TRUE(rewards);
    // Two keys at 30 take 60 of the 100 budget and leave 40 as coins. A third would leave 10,
    // below the minimum coin reward of 20.
    EXPECT_EQ(granted, (std::vector<std::string>{"Key x2", "Coins x40"}));
    EXPECT_EQ(saveData.appRequests, std::vector<bool>{false});
    EXPECT_FALSE(set.IsLootBoxUnlocked(manager));
    EXPECT_FALSE(BoardGameLootBoxClaim::Claim(manager, set, &*tuning, prices, {}, random, grant)) << "used up";
}

TEST_F(BoardGameLootBoxClaimTest, ShippedSetsAreThreeAndNoneIsEmpty) {
    // Reads the real content from the source tree, so editing that asset can make this test fail.
    std::ifstream in(std::string(MIRELO_TEST_SOURCE_DIR) + "/content/bundles/core/" + PostcardSetList::kAssetPath);
    std::stringstream text;
    text << in.rdbuf();
    auto sets = PostcardSetList::FromJson(text.str());
    ASSERT_TRUE(sets);
    // Must be an ASSERT, because the loop below indexes three entries.
    ASSERT_EQ(sets->lootBoxSets.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(sets->lootBoxSets[static_cast<std::size_t>(i)].name, "PostcardSet_" + std::to_string(i + 1));
        EXPECT_GT(sets->lootBoxSets[static_cast<std::size_t>(i)].GetPostcardCount(), 0);
    }
}

} // namespace
