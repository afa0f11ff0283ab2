#include <gtest/gtest.h>

#include <algorithm>

#include "dailies/RewardUtils.h"
#include "tests/dailies/DailiesTestSupport.h"

using namespace Talvorin;
using namespace DailiesTesting;

namespace {

class RewardUtilsTest : public DailiesTest {};

TEST_F(RewardUtilsTest, RecordsSortCompareAndLookUp) {
    std::vector<RewardItem> list = {RewardItem(RewardType::Coin, 1, "c"),
                                    RewardItem(RewardType::BoardGamePowerUp, 1, "p"),
                                    RewardItem(RewardType::Key, 1, "k")};
    // The order comes from the type, not from the id: power-ups, then keys, then coins.
    std::sort(list.begin(), list.end(), RewardItem::SortByRewardType);
    EXPECT_EQ(list[0].rewardType, RewardType::BoardGamePowerUp);
    EXPECT_EQ(list[1].rewardType, RewardType::Key);
    EXPECT_EQ(list[2].rewardType, RewardType::Coin);

    RewardItem a(RewardType::Trinket, 2, "rose");
    a.sprite = "Assets/Sprites/rose.png";
    RewardItem copy;
    copy.Init(a);
    EXPECT_TRUE(a.CompareTo(copy));
    // Equality covers the active flag and the sprite too, so one changed field is enough to make
    // two records differ.
    copy.active = false;
    EXPECT_FALSE(a.CompareTo(copy));
    RewardItem noSprite = a;
    noSprite.sprite.clear();
    EXPECT_FALSE(a.CompareTo(noSprite));

    const std::vector<RewardItem> table = {
        RewardItem(RewardType::Trinket, 1, "keys"), RewardItem(RewardType::Key, 2, "first"),
        RewardItem(RewardType::Key, 3, "second"), RewardItem(RewardType::Coin, 4, "coin")};
    ASSERT_NE(RewardUtils::GetRewardItemByName("keys", table), nullptr);
    // "keys" names a reward type here: the trinket whose id is "keys" is passed over, and the
    // first of the two key records wins.
    EXPECT_EQ(RewardUtils::GetRewardItemByName("keys", table)->id, "first");
    EXPECT_EQ(RewardUtils::GetRewardItemByName("Coin", table), nullptr);
    EXPECT_EQ(RewardUtils::GetRewardItemByName("coins", table)->id, "coin");
}

TEST_F(RewardUtilsTest, GiveRewardGrantsByType) {
    // Starting at the maximum makes a cap visible: with one, the count would not move.
    appSave->SaveData().mKeys = tuning.keysMax;
    int called = 0;
    RewardUtils::GiveReward(*appSave, RewardItem(RewardType::Key, 5, ""), [&] { ++called; });
    EXPECT_EQ(appSave->Keys(), tuning.keysMax + 5) << "keys are not capped";
    EXPECT_EQ(called, 1);

    // A trinket reward with amount 0 leaves no trace, not even a seen mark.
    RewardUtils::GiveReward(*appSave, RewardItem(RewardType::Trinket, 0, "never"), [&] { ++called; });
    EXPECT_FALSE(appSave->IsTrinketSeen("never"));
    EXPECT_EQ(called, 1) << "only coins and keys call back";

    RewardItem love(RewardType::Reading, 1, "");
    love.tarotReadingType = ReadingType::Love;
    love.character = Characters::Vilme;
    RewardUtils::GiveReward(*appSave, love);
    // The reward names Vilme, yet the free Love reading is found under Kesh: the reading type
    // decides who holds it.
    EXPECT_EQ(appSave->GetDailyTarotData().GetFreeReadings(TarotCharacters::Kesh, ReadingType::Love), 1);
    RewardItem three(RewardType::Reading, 1, "");
    three.tarotReadingType = ReadingType::ThreeCard;
    RewardUtils::GiveReward(*appSave, three);
    // A three-card reading belongs to no single character and is stored under None.
    EXPECT_EQ(appSave->GetDailyTarotData().GetFreeReadings(TarotCharacters::None, ReadingType::ThreeCard), 1);

    std::vector<std::pair<PowerUpType, int>> powerUps;
    RewardUtils::SetPowerUpGranter([&](PowerUpType t, int n) { powerUps.emplace_back(t, n); });
    RewardItem move(RewardType::BoardGamePowerUp, 2, "");
    move.powerupType = PowerUpType::Move2Space;
    RewardUtils::GiveReward(*appSave, move);
    // The amount arrives in one call of 2, not in two calls of 1.
    EXPECT_EQ(powerUps, (std::vector<std::pair<PowerUpType, int>>{{PowerUpType::Move2Space, 2}}));
    EXPECT_TRUE(uploads.appRequests.empty()) << "the caller requests the upload";
}

} // namespace
