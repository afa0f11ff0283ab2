/*
 * Takes the wheel of fortune from its first load through free and paid spins to the choice of the
 * next wheel. LoadWheelData draws a wheel and stores it in the save, or restores the stored one. A
 * spin takes that loaded wheel, grants a prize and returns the wheel that follows, already saved.
 * The later tests call the random steps directly: choosing a wheel by trinket count, one prize per
 * bucket, and the slice it lands on. The draws start from the seed set in the base fixture, so
 * results repeat from run to run.
 */
#include <gtest/gtest.h>

#include "dailies/DailyFortuneManager.h"
#include "tests/dailies/DailiesTestSupport.h"

using namespace Talvorin;
using namespace DailiesTesting;

namespace {

// The pick weight decides which entry of a bucket gets onto the wheel. The free and paid weights
// decide later where the wheel stops. With the defaults every entry is equally likely.
WeightedRewardItem Prize(const std::string& id, RewardType type, int amount, int pick = 1, int free = 1, int paid = 1) {
    WeightedRewardItem item;
    item.rewardItem = RewardItem(type, amount, id);
    item.bucketPickWeight = pick;
    item.freeWheelWeight = free;
    item.paidWheelWeight = paid;
    return item;
}

WheelData MakeWheel(const std::string& name, bool firstTime, int minCount = -1, int maxCount = -1) {
    WheelData wheel;
    wheel.name = name;
    wheel.mbFirstTimeUserWheel = firstTime;
    wheel.mMinTrinketCount = minCount;
    wheel.mMaxTrinketCount = maxCount;
    for (int b = 0; b < 8; ++b) {
        RewardBucket bucket;
        bucket.name = name + ".bucket" + std::to_string(b);
        // Bucket 3 of "few" holds few.coins3 with 13 coins, then few.keys3 with one key. The key
        // comes last, which the fallback test below relies on.
        bucket.rewardBucket.push_back(Prize(name + ".coins" + std::to_string(b), RewardType::Coin, 10 + b));
        bucket.rewardBucket.push_back(Prize(name + ".keys" + std::to_string(b), RewardType::Key, 1));
        wheel.mBucketItems.push_back(bucket);
    }
    return wheel;
}

class DailyFortuneManagerTest : public DailiesTest {
protected:
    // The base SetUp creates appSave, so it must run before the manager is built on it.
    void SetUp() override {
        DailiesTest::SetUp();
        manager = std::make_unique<DailyFortuneManager>(*appSave);
        // The two ranges meet without overlapping, so each count from 0 to 100 fits exactly one of
        // the ordinary wheels.
        manager->InitializeManager(
            {MakeWheel("first", true), MakeWheel("few", false, 0, 2), MakeWheel("many", false, 3, 100)});
    }
    // A tick is 100 ns, so 1e7 of them make a second. The subtracted number is the tick count at
    // 1970-01-01, which leaves Unix seconds, the unit the save uses for the last free spin.
    double NowSeconds() const { return (app->Clock().UtcNowTicks() - 621'355'968'000'000'000) / 1e7; }
    // Gives the live record and not a copy, so a check after a spin already sees the new wheel. A
    // wheel record must exist before it is called.
    const DailyWheelData& Saved() { return *appSave->DailyWheel(); }

    std::unique_ptr<DailyFortuneManager> manager;
};

TEST_F(DailyFortuneManagerTest, AFreshRecordGetsTheSavedFirstTimeWheel) {
    EXPECT_TRUE(manager->IsFreeSpinAvailable());
    const auto wheel = manager->LoadWheelData();
    ASSERT_NE(wheel.wheel, nullptr);
    EXPECT_EQ(wheel.wheel->name, "first");
    EXPECT_EQ(wheel.prizes.size(), 8u);
    EXPECT_GE(wheel.startSlice, 0);
    EXPECT_LT(wheel.startSlice, 8);
    // Loading alone clears the flag, even if the player never spins.
    EXPECT_FALSE(appSave->WheelFirstTime());
    EXPECT_EQ(Saved().mWheelId, "first");
    EXPECT_EQ(Saved().mWheelPrizes.size(), 8u);
    EXPECT_EQ(Saved().mSliceIndex, wheel.startSlice);
    // Exactly one request for the whole load, although the flag and the wheel both changed.
    EXPECT_EQ(uploads.appRequests, std::vector<bool>{false});

    // Loading again restores the very same wheel.
    const auto again = manager->LoadWheelData();
    // Compares pointers: both loads refer to the same wheel in the manager's content.
    EXPECT_EQ(again.wheel, wheel.wheel);
    for (std::size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(again.prizes[i].rewardItem.id, wheel.prizes[i].rewardItem.id);
    }
}

TEST_F(DailyFortuneManagerTest, AFreeSpinStampsNowGrantsAndSavesTheNextWheel) {
    appSave->SaveData().mCoins = 3;
    const auto wheel = manager->LoadWheelData();
    uploads.appRequests.clear();
    const auto outcome = manager->SpinFree(wheel);
    ASSERT_TRUE(outcome);
    EXPECT_DOUBLE_EQ(appSave->LastFortuneRedeemed(), NowSeconds());
    const auto got = Named("got_reward");
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].Attr("content_id"), outcome->prize.id);
    EXPECT_EQ(got[0].Attr("currency_type"), "Coins");
    EXPECT_EQ(got[0].Attr("view"), "Wheel");
    EXPECT_EQ(got[0].Metric("cost"), 0);
    // The balance before the prize. A coin prize is at least 10, so a balance read afterwards
    // would be 13 or more.
    EXPECT_EQ(got[0].Metric("player_coins"), 3);
    EXPECT_NE(Saved().mWheelId, "first");
    // The next wheel is stored as part of the spin, so a restart before the next load wouldn't
    // draw a different one.
    EXPECT_EQ(Saved().mWheelId, outcome->nextWheel.wheel->name);
    EXPECT_EQ(uploads.forcedApp, 1); // the prize

    EXPECT_FALSE(manager->IsFreeSpinAvailable());
    // The wheel passed here is valid. The spin is refused only because the day's free one has been
    // used.
    EXPECT_FALSE(manager->SpinFree(outcome->nextWheel));
    app->AdvanceWallTime(Runtime::TimeSpan(0, 0, 1));
    EXPECT_EQ(DailyFortuneManager::CountdownText(manager->TimeTilNextFreeSession()), "23:59:59");
    // 90187 seconds are 25 hours (90000), 3 minutes (180) and 7 seconds. The hours run past 24 and
    // don't turn into days.
    EXPECT_EQ(DailyFortuneManager::CountdownText(Runtime::TimeSpan(0, 0, 90187)), "25:03:07");

    manager->ScheduleNextDailyFortune();
    ASSERT_EQ(notifications.sent.size(), 1u);
    // The delay is the time left at the moment of scheduling, one second less than a full day.
    EXPECT_EQ(notifications.sent[0].delay, Runtime::TimeSpan(0, 23, 59, 59));
    EXPECT_EQ(notifications.sent[0].title, "dailyfortune.notificationtitle");

    // Together with the second above this makes exactly 24 hours, so the free spin is back when
    // the countdown reaches zero and not a moment later.
    app->AdvanceWallTime(Runtime::TimeSpan(0, 23, 59, 59));
    EXPECT_TRUE(manager->IsFreeSpinAvailable()); // exactly 0 left
}

TEST_F(DailyFortuneManagerTest, PaidSpinsChargeTheirPriceAndKeepTheFreeSpinTime) {
    // Any fixed time would do here. A paid spin must leave it as it is, or buying a spin would
    // delay the next free one.
    appSave->SaveData().mLastFortuneRedeemed = 1000;
    const auto wheel = manager->LoadWheelData();

    appSave->SaveData().mCoins = 4;
    // One coin short: the spin is refused and nothing is charged.
    EXPECT_FALSE(manager->SpinPaid(wheel, 5));
    EXPECT_EQ(appSave->Coins(), 4);
    appSave->SaveData().mCoins = 20;
    EXPECT_FALSE(manager->SpinPaid(wheel, std::nullopt)) << "a missing price refuses the spin";
    EXPECT_EQ(appSave->Coins(), 20);
    EXPECT_TRUE(Named("got_reward").empty());

    // Exactly the price, so the spin must go through.
    appSave->SaveData().mCoins = 5;
    const auto outcome = manager->SpinPaid(wheel, 5);
    ASSERT_TRUE(outcome);
    const auto got = Named("got_reward");
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].Metric("cost"), 5);
    // The balance before the charge. After paying, the 5 coins would be 0.
    EXPECT_EQ(got[0].Metric("player_coins"), 5);
    EXPECT_EQ(appSave->LastFortuneRedeemed(), 1000);
}

TEST_F(DailyFortuneManagerTest, ASavedWheelThatNoLongerFitsTheContentIsReplaced) {
    struct Case {
        const char* what;
        std::string id;
        std::size_t prizes;
    } cases[] = {{"unknown id", "gone", 8}, {"too few prizes", "few", 5}};
    // "gone" names no wheel in the content. "few" exists, but 5 stored prizes can't fill its 8
    // buckets. Both records must be replaced by a complete wheel that is saved in turn.
    for (const auto& c : cases) {
        auto& saved = appSave->DailyWheel();
        saved->mWheelId = c.id;
        saved->mWheelPrizes.assign(c.prizes, "few.coins0");
        saved->mSliceIndex = 2;
        // Clears the first-time flag, so that the load deals with the stored record instead of the
        // first-time wheel.
        appSave->SetWheelFirstTime(false);
        const auto wheel = manager->LoadWheelData();
        ASSERT_NE(wheel.wheel, nullptr) << c.what;
        EXPECT_EQ(wheel.prizes.size(), 8u) << c.what;
        EXPECT_EQ(Saved().mWheelId, wheel.wheel->name) << c.what;
        EXPECT_EQ(Saved().mWheelPrizes.size(), 8u) << c.what;
    }
    // A prize the bucket no longer holds falls back to the bucket's last entry.
    auto& saved = appSave->DailyWheel();
    saved->mWheelId = "few";
    // Eight names match the eight buckets, so this record is kept and only the unknown names are
    // replaced. Bucket 0 holds few.coins0 and few.keys0, so slot 0 becomes few.keys0.
    saved->mWheelPrizes.assign(8, "few.retired");
    const auto wheel = manager->LoadWheelData();
    EXPECT_EQ(wheel.prizes[0].rewardItem.id, "few.keys0");
    EXPECT_TRUE(app->Logs().Contains("Missing reward for wheel:few Missing item name is:few.retired"));
}

TEST_F(DailyFortuneManagerTest, RandomWheelsFitTheTrinketCount) {
    struct Case {
        int distinctTrinkets;
        const char* wheel;
    } cases[] = {{0, "few"}, {2, "few"}, {3, "many"}, {50, "many"}};
    // 2 and 3 lie on the edges of the two ranges, so both limits are inclusive. Each count is
    // drawn ten times, because a single random draw could hit the right wheel by luck.
    for (const auto& c : cases) {
        for (int i = 0; i < 10; ++i) {
            EXPECT_EQ(manager->GetRandomWheel(c.distinctTrinkets)->name, c.wheel) << c.distinctTrinkets;
        }
    }
    WheelData open;
    // A minimum of -1 switches the range off as a whole: 99 passes although the maximum is 5.
    open.mMinTrinketCount = -1;
    open.mMaxTrinketCount = 5;
    EXPECT_TRUE(open.TrinketInRange(99));
    // Nothing eligible: the first-time wheel, with an error.
    manager->InitializeManager({MakeWheel("first", true), MakeWheel("few", false, 0, 2)});
    // 7 is above the maximum of "few", and the first-time wheel doesn't take part in the normal
    // draw, so nothing is left to choose from.
    EXPECT_EQ(manager->GetRandomWheel(7)->name, "first");
    EXPECT_TRUE(app->Logs().Contains("GetRandomWheel() - All wheels have been filtered out!"));
}

TEST_F(DailyFortuneManagerTest, PrizeListsAvoidRepeatsWhereTheBucketAllows) {
    WheelData wheel = MakeWheel("dup", false);
    for (auto& bucket : wheel.mBucketItems) {
        bucket.rewardBucket = {Prize("same", RewardType::Coin, 5)};
    }
    // "same" has 100 of the 102 parts of the weight, so the first draw almost surely repeats
    // bucket 0. Only dropping the pick and drawing again leads to "a" or "b".
    wheel.mBucketItems[1].rewardBucket = {Prize("same", RewardType::Coin, 5, 100), Prize("a", RewardType::Key, 1),
                                          Prize("b", RewardType::Key, 2)};
    // The bucket now has two entries called "same", the first of them inactive. With one active
    // entry left there is no other choice, so the repeat is accepted.
    wheel.mBucketItems[2].rewardBucket[0].rewardItem.active = false;
    wheel.mBucketItems[2].rewardBucket.push_back(Prize("same", RewardType::Coin, 5));
    // Kept for comparison: dropping a duplicate must not shrink the caller's bucket.
    const WheelData loaded = wheel;

    const auto prizes = manager->GetRewardList(wheel);
    ASSERT_EQ(prizes.size(), 8u);
    EXPECT_EQ(prizes[0].rewardItem.id, "same");
    EXPECT_NE(prizes[1].rewardItem.id, "same") << "a duplicate pick is dropped and drawn again";
    EXPECT_EQ(prizes[2].rewardItem.id, "same") << "a bucket with one active entry repeats it";
    EXPECT_TRUE(app->Logs().Contains("GetRewardList()-Adding duplicate item to pool: same"));
    EXPECT_EQ(wheel.mBucketItems[1].rewardBucket.size(), loaded.mBucketItems[1].rewardBucket.size());
    EXPECT_FALSE(wheel.mBucketItems[2].rewardBucket[0].rewardItem.active);

    wheel.mBucketItems[4].rewardBucket[0].rewardItem.active = false;
    // Buckets 0 to 3 give four prizes. The list stops at bucket 4 and doesn't go on to 5, so
    // callers can get fewer than eight.
    EXPECT_EQ(manager->GetRewardList(wheel).size(), 4u) << "a bucket without active prizes ends the list";
    EXPECT_TRUE(app->Logs().Contains("Warning: No items are in bucket named dup.bucket4"));
}

TEST_F(DailyFortuneManagerTest, LandingWeightsSkipZeroAndDifferForFreeAndPaid) {
    // The free weights are 0, 2 and 1, so of 600 spins about 400 land on "two" and 200 on "one".
    // The paid weights are 5, 0 and 0, so a paid spin lands on index 0.
    std::vector<WeightedRewardItem> prizes = {Prize("zero", RewardType::Coin, 1, 1, 0, 5),
                                              Prize("two", RewardType::Coin, 1, 1, 2, 0),
                                              Prize("one", RewardType::Coin, 1, 1, 1, 0)};
    int counts[3] = {0, 0, 0};
    for (int i = 0; i < 600; ++i) {
        ++counts[manager->GetRewardIndex(true, prizes)];
        EXPECT_EQ(manager->GetRewardIndex(false, prizes), 0);
    }
    EXPECT_EQ(counts[0], 0);
    EXPECT_NEAR(counts[1], 400, 50);
    for (auto& p : prizes) {
        p.freeWheelWeight = 0;
    }
    // With all weights at zero nothing can be picked, and the result is index 0 with a warning.
    EXPECT_EQ(manager->GetRewardIndex(true, prizes), 0);
    EXPECT_TRUE(app->Logs().Contains("Warning: GetRewardIndex finished without finding a reward!"));
}

TEST_F(DailyFortuneManagerTest, TheSameSeedRepeatsASpin) {
    auto spin = [&] {
        // Seeded inside the lambda, so both calls start from the same state. The wheel and the
        // landing draw from one sequence, so their order matters as well.
        DailiesRandom::Instance().Seed(7);
        const auto wheel = manager->GetNewWheel(false, 10);
        return std::make_pair(wheel.startSlice, manager->GetRewardIndex(true, wheel.prizes));
    };
    EXPECT_EQ(spin(), spin());
}

} // namespace
