/*
 * Exercises AppSaveFileManager as the player's wallet: keys that regenerate with time, coins,
 * one-time grants, trinkets, paid choices, postcards and play time. Tests prepare the record or
 * the tuning, call the manager, then read the record back or look at what the fixture collected,
 * such as overlay texts, notifications and upload requests. The manager sees later changes to the
 * tuning, so tests may alter it after construction.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/analytics/AnalyticsSystem.h"
#include "core/analytics/CustomAnalytic.h"
#include "foundation/Utils.h"
#include "save/AppSaveFileManager.h"
#include "tests/harness/AllOnToggles.h"
#include "tests/harness/RecordingAnalytics.h"
#include "tests/save/SaveTestSupport.h"

using namespace Talvorin;

namespace {

class WalletTest : public SaveTesting::SaveTest {
protected:
    void SetUp() override {
        SaveTest::SetUp();
        tuning.keysMax = 5;
        tuning.keysInterval = 600;
        tuning.keysPerInterval = 1;
        manager = std::make_unique<AppSaveFileManager>(tuning);
        // Only lent, so TearDown has to call Unset before it destroys the manager, or the
        // analytics would keep hold of a dead object.
        AnalyticsSystem::CoinDelta().SetBorrowed(*manager);
        manager->OnKeyGiven.Subscribe([this] { ++keyGiven; });
    }
    void TearDown() override {
        AnalyticsSystem::CoinDelta().Unset(*manager);
        manager.reset();
        SaveTest::TearDown();
    }
    // Gives a reference time in ticks. Minutes turn into whole seconds before the multiplication,
    // so 0.5 becomes 30 seconds.
    std::int64_t MinutesAgo(double minutes) const {
        return Now() - static_cast<std::int64_t>(minutes * 60) * Runtime::TimeSpan::TicksPerSecond;
    }

    // Declared before the manager, which keeps reading it, and so destroyed after it.
    AppTuningData tuning;
    std::unique_ptr<AppSaveFileManager> manager;
    int keyGiven = 0;
};

TEST_F(WalletTest, RegenerationGivesWholeIntervalsAndKeepsTheRemainder) {
    // With a key every ten minutes and a maximum of 5, 55 minutes hold five intervals. Starting
    // from 4, one key is added, and the reference still moves on by all five, to 5 minutes ago.
    struct Case {
        std::int32_t keys;
        double minutesAgo;
        std::int32_t expectedKeys;
        // A negative value means the exact reference is not predicted and only a bound is checked.
        double expectedMinutesAgo;
    } cases[] = {
        {3, 25, 5, 5}, // two keys, five minutes run towards the next
        {4, 50, 5, 0}, // clamped to one key; fifty minutes leave no remainder
        {4, 55, 5, 5},
        {0, -1, 5, -1}, // a fresh record (reference 0) fills up at once
    };
    for (const auto& c : cases) {
        manager->SaveData().mKeys = c.keys;
        manager->SaveData().mLastKeyUpdate = c.minutesAgo < 0 ? 0 : MinutesAgo(c.minutesAgo);
        // The cases share one manager, so what the last one recorded has to go first.
        saveData.appRequests.clear();
        keyGiven = 0;
        manager->UpdateKeys();
        EXPECT_EQ(manager->Keys(), c.expectedKeys) << c.minutesAgo;
        if (c.expectedMinutesAgo >= 0) {
            EXPECT_EQ(manager->SaveData().mLastKeyUpdate, MinutesAgo(c.expectedMinutesAgo)) << c.minutesAgo;
        } else {
            EXPECT_LE(Now() - manager->SaveData().mLastKeyUpdate, 600 * Runtime::TimeSpan::TicksPerSecond);
        }
        // One event and one unforced upload request, however many keys were added.
        EXPECT_EQ(keyGiven, 1);
        EXPECT_EQ(saveData.appRequests, std::vector<bool>{false});
    }
}

TEST_F(WalletTest, CountdownTexts) {
    struct Case {
        std::int64_t remainingSeconds;
        const char* text;
    } cases[] = {{3723, "1:02:03"}, {59, "0:00:59"}, {27 * 3600, "27:00:00"}};
    for (const auto& c : cases) {
        tuning.keysInterval = 600;
        // The time left is the reference plus 600 seconds minus now: 3723 left needs a reference
        // 3123 seconds ahead, 59 left one 541 seconds back.
        manager->SaveData().mKeys = 1;
        // A reference in the future (clock set back) leaves more than one interval.
        manager->SaveData().mLastKeyUpdate = Now() + (c.remainingSeconds - 600) * Runtime::TimeSpan::TicksPerSecond;
        manager->UpdateKeys();
        ASSERT_FALSE(overlay.timerTexts.empty());
        EXPECT_EQ(overlay.timerTexts.back(), c.text);
    }
    manager->SaveData().mKeys = 5;
    manager->UpdateKeys();
    EXPECT_EQ(overlay.timerTexts.back(), "");
}

TEST_F(WalletTest, SpendingFromFullRestartsTheClockAndClampedGrantsShowZero) {
    manager->SaveData().mKeys = 5;
    // A stale reference, so the restart on spending shows.
    manager->SaveData().mLastKeyUpdate = 7;
    int changed = 0;
    manager->OnSaveFileChanged.Subscribe([&] { ++changed; });
    // Already at 5, so the grant is clamped to nothing: no event, and the banner shows the 0
    // really added instead of 3.
    manager->AddKeys(3, true);
    EXPECT_EQ(manager->Keys(), 5);
    EXPECT_EQ(changed, 0);
    EXPECT_EQ(overlay.banners.back(), AppSaveFileManager::GetVirtualCurrencyString(0, IAPItemType::Keys));
    EXPECT_NE(overlay.banners.back().find(" +0"), std::string::npos);
    manager->AddKeys(-1, false);
    EXPECT_EQ(manager->SaveData().mLastKeyUpdate, Now());
    EXPECT_EQ(changed, 1);
    EXPECT_NE(AppSaveFileManager::GetVirtualCurrencyString(-3, IAPItemType::Coins).find("index=4> -3"),
              std::string::npos);
}

TEST_F(WalletTest, KeysFullNotificationDelay) {
    // 100 seconds of the first interval have run. From 3 keys, two single ones take 1200 - 100 + 1
    // = 1101 seconds; from 2 keys at two per interval, the three missing round up to two intervals
    // and give 1101 again.
    struct Case {
        std::int32_t keys, perInterval;
        double delaySeconds;
    } cases[] = {{3, 1, 1101}, {3, 2, 501}, {2, 2, 1101}};
    for (const auto& c : cases) {
        notifications.sent.clear();
        tuning.keysPerInterval = c.perInterval;
        manager->SaveData().mKeys = c.keys;
        manager->SaveData().mLastKeyUpdate = Now() - 100 * Runtime::TimeSpan::TicksPerSecond;
        manager->ScheduleKeyNotification();
        ASSERT_EQ(notifications.sent.size(), 1u);
        EXPECT_EQ(notifications.sent[0].delay.TotalSeconds(), c.delaySeconds);
        EXPECT_EQ(notifications.sent[0].title, "keys.notificationtitle");
        EXPECT_EQ(notifications.sent[0].ticker, "keys.tickermsg");
        EXPECT_EQ(notifications.sent[0].message, "keys.notificationmsg");
    }
    notifications.sent.clear();
    manager->SaveData().mKeys = 5;
    manager->ScheduleKeyNotification();
    EXPECT_TRUE(notifications.sent.empty());
}

TEST_F(WalletTest, CoinDeltaReachesTheNextEventOnly) {
    std::vector<AnalyticsMetrics> events;
    Testing::AllOnToggles toggles;
    AnalyticsSystem::Configure(toggles,
                               std::make_unique<Testing::RecordingAnalytics<AnalyticsMetrics>>(
                                   events, [](IAnalytic& analytic) { return std::optional(analytic.Metrics()); }));
    // Both changes add up to 6 in the first event; recording it resets the delta, so the second
    // carries 0.
    manager->AddCoins(10);
    manager->AddCoins(-4);
    CustomAnalytic first("first");
    AnalyticsSystem::RecordEvent(first);
    CustomAnalytic second("second");
    AnalyticsSystem::RecordEvent(second);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(std::get<std::int32_t>(*events[0].Find("delta_coins")), 6);
    EXPECT_EQ(std::get<std::int32_t>(*events[0].Find("total_coins")), 6);
    EXPECT_EQ(std::get<std::int32_t>(*events[1].Find("delta_coins")), 0);
    EXPECT_EQ(manager->analytic_coin_delta, 0);
}

TEST_F(WalletTest, FirstTimeGrantsOnceAndRewardsForceAnUpload) {
    tuning.InitPlayerCoinAmt = 30;
    tuning.keysStartCount = 7;
    manager->FirstTimeGivePlayerCoins();
    manager->FirstTimeGivePlayerCoins();
    manager->FirstTimeGivePlayerKeys();
    manager->FirstTimeGivePlayerKeys();
    EXPECT_EQ(manager->Coins(), 30);
    EXPECT_EQ(manager->Keys(), 7); // unclamped above the maximum
    EXPECT_TRUE(saveData.appRequests.empty());
    manager->GiveRewardItem({RewardType::Trinket, 2, "rose"});
    EXPECT_EQ(manager->GetTrinketCount("rose"), 2);
    EXPECT_EQ(saveData.appRequests, std::vector<bool>{true});
}

TEST_F(WalletTest, CollectionsFollowTheirRules) {
    manager->AddTrinket("moon", 0);
    manager->AddTrinket("moon", -2);
    EXPECT_FALSE(manager->IsTrinketSeen("moon"));
    manager->AddTrinket("sun", 1);
    // Removal does not stop at zero: 1 - 2 leaves -1.
    manager->RemoveTrinket("sun", 2);
    EXPECT_EQ(manager->GetTrinketCount("sun"), -1);

    // Maps 111 to 222, so adding the old hash already makes the new one count as owned.
    tuning.juicyChoiceRemapper = {{111u, 222u}};
    manager->AddPaidChoice(111u);
    EXPECT_TRUE(manager->IsPaidChoiceOwned(222u));
    EXPECT_FALSE(manager->AddPaidChoiceChecked(222u));
    // The prologue unlock adds the new hash beside the old one, once.
    manager->UnlockProloguePaidChoices();
    manager->UnlockProloguePaidChoices();
    EXPECT_EQ(manager->SaveData().mPaidChoices, (std::vector<std::uint32_t>{111u, 222u}));
    EXPECT_TRUE(manager->IsTaleOwned(0, Characters::Kesh, "tale_a"));
    EXPECT_EQ(AppSaveFileManager::GetTaleHash(Characters::Kesh, "tale_a"), Utils::FNV1Hash32("tale_akesh"));

    PostcardData card;
    card.mCharacter = BoardGameCharacter::Corvan;
    card.mPlace = BoardGameNodePlace::TheFields;
    manager->AddPostcard(card);
    // Removal leaves a trace of the card, so adding it again gives the state GotAgain with an
    // amount of 1, not 2.
    manager->RemovePostcard(card.mCharacter, card.mPlace);
    manager->AddPostcard(card);
    auto* saved = manager->GetPostcard(card.mCharacter, card.mPlace);
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->mAmount, 1);
    EXPECT_EQ(saved->mbNew, PostcardData::PostCardState::GotAgain);
}

TEST_F(WalletTest, PlayTimeCountsSinceTheRecordWasInstalled) {
    manager->SetData(AppSaveFileData{}, MireloDataSource::Playfab);
    Advance(90);
    EXPECT_EQ(manager->UpdateTotalTimePlayed(), Runtime::TimeSpan::FromSeconds(90));
    // The total grows by the 10 seconds since the last call, not by 100, so no stretch is counted
    // twice.
    Advance(10);
    EXPECT_EQ(manager->UpdateTotalTimePlayed(), Runtime::TimeSpan::FromSeconds(100));
}

} // namespace
