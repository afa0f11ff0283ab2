/*
 * Drives a DailyTarotManager through check-ins on a clock the tests set by hand, then checks what
 * they leave in the save, the recorded events, the upload requests and the notifications. The
 * manager is built on the base fixture's save and given the address of the fixture's own content,
 * so a test can edit or replace that content and expect the next pick to follow it. On a new save
 * CheckIn takes the tutorial path, so tests of the daily rules call SkipTutorial first. Flags and
 * Stamp read the outcome back from the save itself.
 */
#include <gtest/gtest.h>

#include "dailies/DailyTarotManager.h"
#include "tests/dailies/DailiesTestSupport.h"

using namespace Talvorin;
using namespace DailiesTesting;

namespace {

constexpr std::int64_t kEpochTicks = 621'355'968'000'000'000; // 1970-01-01

class DailyTarotManagerTest : public DailiesTest {
protected:
    void SetUp() override {
        // The base set-up has to come first: the manager is built from the save it leaves in
        // appSave.
        DailiesTest::SetUp();
        content = SampleTarot();
        manager = std::make_unique<DailyTarotManager>(*appSave, sessionSave);
        manager->InitializeManager(&content);
    }
    // Marks the tutorial as completed in the save, so that the next CheckIn follows the daily
    // rules and records CheckInDaily instead of FTUE_Completed.
    void SkipTutorial() { appSave->SetTarotFTUE_State(TarotFTUE::FTUE_State::Completed); }
    std::vector<bool> Flags() {
        std::vector<bool> flags;
        for (const auto& d : appSave->GetDailyTarotData().mDayData) {
            flags.push_back(d.didCheckIn);
        }
        return flags;
    }
    std::int64_t Stamp() { return appSave->GetDailyTarotData().mLastCheckInTimestamp; }
    static std::int64_t StampOf(int month, int day, int hour) {
        return LocalTicks(2024, month, day, hour, 0) - kEpochTicks;
    }

    // Declared before manager because members are destroyed in reverse order: the manager holding
    // this object's address goes first.
    TarotDataManager content;
    std::unique_ptr<DailyTarotManager> manager;
};

TEST_F(DailyTarotManagerTest, TutorialCheckInIsHostedByKeshWithTheTutorialLines) {
    content = SampleTarot(true); // any host could be picked
    const auto outcome = manager->CheckIn();

    EXPECT_TRUE(outcome.isFTUE);
    EXPECT_EQ(outcome.host, TarotCharacters::Kesh);
    ASSERT_EQ(outcome.lines.size(), 2u);
    EXPECT_EQ(outcome.lines[0].text0, "ftue.checkin0");
    EXPECT_EQ(outcome.lines[1].text0, "ftue.checkin1");
    EXPECT_EQ(appSave->TarotFTUE_State(), TarotFTUE::FTUE_State::Completed);
    // The tutorial check-in counts as the first day of the cycle, so its flag is set like that of
    // a daily one.
    EXPECT_TRUE(Flags()[0]);

    const auto tarot = Named("tarot_event");
    // Exactly one event: the tutorial check-in replaces the daily event and does not add to it.
    ASSERT_EQ(tarot.size(), 1u);
    EXPECT_EQ(tarot[0].Attr("reason"), "FTUE_Completed");
    EXPECT_FALSE(tarot[0].HasAttr("character_id"));
}

TEST_F(DailyTarotManagerTest, DailyCheckInMarksTheDayAndRecordsItsEvents) {
    SkipTutorial();
    appSave->SaveData().mCoins = 7;
    const auto outcome = manager->CheckIn();

    EXPECT_EQ(outcome.dayToRedeem, 0);
    EXPECT_EQ(Flags(), (std::vector<bool>{true, false, false, false, false, false, false}));
    // The stamp holds the start of the tarot day, not the moment of the check-in. It counts 100 ns
    // ticks from 1970: 1,715,310,000 seconds is 2024-05-10 03:00.
    EXPECT_EQ(Stamp(), 17153100000000000); // 2024-05-10 03:00 local
    // The first day's reward is 10 coins on top of the 7 set above.
    EXPECT_EQ(appSave->Coins(), 17);
    ASSERT_EQ(outcome.lines.size(), 1u); // first check-in ever: no missed-day line

    const auto tarot = Named("tarot_event");
    ASSERT_EQ(tarot.size(), 1u);
    EXPECT_EQ(tarot[0].Attr("reason"), "CheckInDaily");
    EXPECT_EQ(tarot[0].Attr("character_id"), "Kesh");
    EXPECT_EQ(tarot[0].Metric("count"), 1);
    const auto got = Named("got_reward");
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].Attr("content_id"), "TarotCheckInReward");
    EXPECT_EQ(got[0].Attr("currency_type"), "None");
    EXPECT_EQ(got[0].Attr("view"), "Tarot");
    EXPECT_EQ(got[0].Metric("cost"), 0);
    // The event carries the balance from before the grant, 7 and not 17.
    EXPECT_EQ(got[0].Metric("player_coins"), 7);
    EXPECT_EQ(uploads.appRequests, std::vector<bool>{false});
    EXPECT_TRUE(manager->IsTodayRedeemed());
}

TEST_F(DailyTarotManagerTest, TheTarotDayTurnsAtThreeAndIgnoresAClockSetBack) {
    SkipTutorial();
    manager->CheckIn();

    // One minute before three the date is already the 11th, but the tarot day is still that of the
    // 10th.
    SetClock(LocalTicks(2024, 5, 11, 2, 59));
    EXPECT_TRUE(manager->IsTodayRedeemed());

    SetClock(LocalTicks(2024, 5, 11, 3, 0));
    EXPECT_FALSE(manager->IsTodayRedeemed());
    EXPECT_EQ(manager->CheckIn().dayToRedeem, 1);
    // Exactly 864,000,000,000 ticks, or one day, after the first stamp.
    EXPECT_EQ(Stamp(), 17153964000000000);

    SetClock(LocalTicks(2024, 5, 6, 12, 0)); // set back several days
    // A clock earlier than the last check-in counts as already redeemed, so setting it back wins
    // no second reward, and the day index stays at 1.
    EXPECT_TRUE(manager->IsTodayRedeemed());
    EXPECT_EQ(manager->GetDay().index, 1);

    SetClock(LocalTicks(2024, 5, 13, 10, 0)); // the 12th was missed
    const auto day = manager->GetDay();
    EXPECT_TRUE(day.skipped);
    const auto outcome = manager->CheckIn();
    // The last check-in belongs to the 11th, so on the 13th a whole tarot day is missing. The
    // cycle starts again at day 0, the old flags are cleared and a missed-day line follows the
    // greeting.
    EXPECT_EQ(outcome.dayToRedeem, 0);
    ASSERT_EQ(outcome.lines.size(), 2u);
    EXPECT_EQ(outcome.lines[1].text0, "tarot.Kesh.missed");
    EXPECT_EQ(Flags(), (std::vector<bool>{true, false, false, false, false, false, false}));
}

TEST_F(DailyTarotManagerTest, DaylightSavingNeitherSkipsNorRepeatsATarotDay) {
    SkipTutorial();
    manager->CheckIn();
    // Clocks go forward an hour overnight: local time is read as it stands.
    app->Clock().SetLocalOffset(Runtime::TimeSpan(1, 0, 0));
    // SetClock takes the time without the local offset: 02:00 plus the one-hour offset reads as
    // 03:00, just enough to begin the tarot day of the 11th.
    SetClock(LocalTicks(2024, 5, 11, 2, 0)); // local 03:00
    EXPECT_EQ(manager->CheckIn().dayToRedeem, 1);
    app->Clock().SetLocalOffset(Runtime::TimeSpan(0, 0, 0));
    SetClock(LocalTicks(2024, 5, 12, 3, 30)); // back an hour: local 03:30 the next day
    EXPECT_FALSE(manager->GetDay().skipped);
    EXPECT_EQ(manager->CheckIn().dayToRedeem, 2);
    EXPECT_TRUE(manager->IsTodayRedeemed());
}

TEST_F(DailyTarotManagerTest, AWholeCycleGrantsEachDayAndStartsOverAfterDaySeven) {
    SkipTutorial();
    appSave->SaveData().mKeys = 4;
    // A copy from before the first check-in, compared at the end to show that granting leaves the
    // shared content unchanged.
    const TarotDataManager loaded = content;
    std::vector<DailyTarotManager::CheckInOutcome> outcomes;
    for (int d = 0; d < 8; ++d) {
        // Eight days in a row, the 10th to the 17th of May, so that no day is missed and the
        // eighth check-in falls into a second cycle.
        SetClock(LocalTicks(2024, 5, 10 + d, 10, 0));
        outcomes.push_back(manager->CheckIn());
        EXPECT_EQ(outcomes.back().dayToRedeem, d % 7) << d;
    }
    // The save starts at 4 keys, so the cycle's key reward can raise it by no more than one.
    EXPECT_EQ(appSave->Keys(), 5) << "check-in keys stop at the maximum";
    EXPECT_EQ(appSave->GetTrinketCount("rose"), 1) << "a trinket reward names its tuning entry";
    EXPECT_EQ(appSave->GetTrinketCount("TarotCheckInReward"), 0);

    const auto& day7 = outcomes[6];
    ASSERT_EQ(day7.rewards.size(), 2u);
    EXPECT_EQ(day7.rewards[0].reward.type, RewardType::Reading);
    EXPECT_EQ(day7.rewards[0].reward.id, "TarotCheckInDay7Reward");
    EXPECT_EQ(day7.rewards[1].reward.id, "TarotCheckInDay7Reward");
    ASSERT_EQ(day7.lines.size(), 2u);
    EXPECT_EQ(day7.lines[1].text0, content.GetCharacterData(day7.host)->checkInDay7OutroText.text0);
    EXPECT_EQ(appSave->GetDailyTarotData().GetTotalReadings(), 2); // day 4 and day 7
    EXPECT_EQ(outcomes[7].lines.size(), 1u) << "a new cycle after day 7 is no missed day";
    // The eighth check-in clears the seven flags of the finished cycle before it sets its own.
    EXPECT_EQ(Flags(), (std::vector<bool>{true, false, false, false, false, false, false}));

    bool sevenDays = false;
    for (const auto& e : Named("tarot_event")) {
        sevenDays |= e.Attr("reason") == "CheckIn7Days" && e.Metric("count") == 7;
    }
    EXPECT_TRUE(sevenDays);
    for (const auto& e : Named("got_reward")) {
        // The trinket is stored under its own id, but the event must not use that id as its
        // content id.
        EXPECT_NE(e.Attr("content_id"), "rose");
    }
    // Copies are handed out: the content stays as loaded.
    EXPECT_EQ(content.tuning.dayRewards[2].id, loaded.tuning.dayRewards[2].id);
    EXPECT_EQ(content.tuning.dayRewards[2].character, TarotCharacters::None);
    EXPECT_EQ(content.tuning.day7Reward[0].otherRewards[0].id, "coins50");
}

TEST_F(DailyTarotManagerTest, TheDaySevenReminderOnlyAfterDaySixToday) {
    SkipTutorial();
    for (int d = 0; d < 6; ++d) {
        SetClock(LocalTicks(2024, 5, 10 + d, 10, 0));
        manager->CheckIn();
        manager->ScheduleNextDailyTarot();
        // A reminder is sent once the sixth check-in is done, at d == 5; after the first five the
        // list stays empty.
        EXPECT_EQ(notifications.sent.size(), d == 5 ? 1u : 0u) << d;
    }
    ASSERT_EQ(notifications.sent.size(), 1u);
    EXPECT_EQ(notifications.sent[0].delay, Runtime::TimeSpan(17, 0, 0)); // 10:00 to the next 03:00
    EXPECT_EQ(notifications.sent[0].title, "dailytarot.notificationtitle");
    // The sixth check-in now lies on an earlier tarot day, so scheduling again must send nothing,
    // even though day 7 is still open.
    SetClock(LocalTicks(2024, 5, 16, 10, 0)); // day 7 not yet taken
    notifications.sent.clear();
    manager->ScheduleNextDailyTarot();
    EXPECT_TRUE(notifications.sent.empty());
}

TEST_F(DailyTarotManagerTest, HostPicksFollowTheirOwnWeightsAndSkipEmptyPools) {
    content.characters[0].checkInWeight = 3; // Kesh
    content.characters[1].checkInWeight = 1; // Vilme
    content.characters[2].checkInWeight = 5; // Corvan, no lines
    // With an empty pool Corvan drops out of the draw together with his weight of 5, although it
    // is the largest of the three.
    content.characters[2].checkInDays1_6Pool.pool.clear();
    int kesh = 0;
    for (int i = 0; i < 400; ++i) {
        const auto host = manager->GetCheckInCharacter(0);
        ASSERT_NE(host, TarotCharacters::Corvan);
        kesh += host == TarotCharacters::Kesh;
    }
    // Kesh is expected in 3 of 4 picks, 300 of 400. The standard deviation is about 8.7, so a
    // margin of 40 leaves chance failures very unlikely while still telling 3:1 from an even
    // split.
    EXPECT_NEAR(kesh, 300, 40);
}

TEST_F(DailyTarotManagerTest, TheSameSeedRepeatsTheCheckInRolls) {
    content = SampleTarot(true);
    // Seeding inside the lambda puts both runs at the same starting point. The index i % 7 takes
    // the picks through all seven days, day 7 included.
    auto roll = [&] {
        DailiesRandom::Instance().Seed(99);
        std::vector<TarotCharacters> hosts;
        for (int i = 0; i < 20; ++i) {
            hosts.push_back(manager->GetCheckInCharacter(i % 7));
        }
        return hosts;
    };
    EXPECT_EQ(roll(), roll());
}

} // namespace
