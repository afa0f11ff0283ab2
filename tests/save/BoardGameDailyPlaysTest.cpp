/*
 * Checks the daily refill of board game plays and the reminder sent for the next one. Each test
 * writes a play count and a refill timestamp into the save data, sets the fake clock with At and
 * calls BoardGameDailyPlays with the manager. The outcome is read from the same save data and from
 * what the base fixture recorded: saveData.appRequests for uploads and notifications.sent for
 * reminders.
 */
#include <gtest/gtest.h>

#include "runtime/DateTime.h"
#include "save/AppSaveFileManager.h"
#include "save/BoardGameDailyPlays.h"
#include "tests/save/SaveTestSupport.h"

using namespace Talvorin;

namespace {

class BoardGameDailyPlaysTest : public SaveTesting::SaveTest {
protected:
    void SetUp() override {
        SaveTest::SetUp();
        // 21600 seconds put the daily refill at 06:00. The value is set before the manager is
        // built from the tuning.
        tuning.extraPlayRefreshOffset = 21600;
        manager = std::make_unique<AppSaveFileManager>(tuning);
    }
    void TearDown() override {
        // Teardown reverses SetUp: the manager goes before the base fixture it was built on.
        manager.reset();
        SaveTest::TearDown();
    }
    // Local wall-clock time (the fake clock's zone is UTC).
    void At(int day, int hour, int minute) {
        app->Clock().SetUtcNowTicks(
            Runtime::DateTime(2024, 3, day, hour, minute, 0, Runtime::DateTimeKind::Utc).Ticks());
    }
    BoardGameSaveData& Data() { return manager->GetBoardGameSaveData(); }

    AppTuningData tuning;
    std::unique_ptr<AppSaveFileManager> manager;
};

TEST_F(BoardGameDailyPlaysTest, RefillsOnceADayAtMidnightPlusTheOffset) {
    struct Case {
        const char* name;
        int hour, minute;
        std::int32_t plays;
        std::int64_t moment;
        std::int32_t playsAfter;
        std::int64_t momentAfter;
        int uploads;
    };
    // These moments count 100 ns ticks from 1970, so the two differ by 864000000000, one day.
    const std::int64_t yesterday6 = 17092728000000000; // 2024-03-01 06:00 local
    const std::int64_t today6 = 17093592000000000;     // 2024-03-02 06:00 local
    // The timestamp names the latest refill moment already passed, not the next one. At 05:59 on 2
    // March that is still 1 March 06:00, so a first visit stores yesterday6. A refill lifts the
    // count to 3 but never lowers it, so 5 stays 5, and a long absence gives 3 plays, not 3 for
    // each day missed.
    for (const Case& c : {Case{"first ever visit", 5, 59, 1, 0, 3, yesterday6, 1},
                          Case{"a minute before the offset", 5, 59, 2, yesterday6, 2, yesterday6, 0},
                          Case{"at the offset", 6, 0, 2, yesterday6, 3, today6, 1},
                          Case{"more than the allowance stays", 6, 0, 5, yesterday6, 5, today6, 1},
                          Case{"days away refill once", 6, 0, 0, 1, 3, today6, 1}}) {
        SCOPED_TRACE(c.name);
        // The rows share one fixture, so earlier uploads must be cleared for the count to belong
        // to this row.
        saveData.appRequests.clear();
        Data().mNumPlaysRemain = c.plays;
        Data().mExtraPlayRefreshTimestamp = c.moment;
        At(2, c.hour, c.minute);
        BoardGameDailyPlays::UpdateBoardGameExtraPlays(*manager);
        EXPECT_EQ(Data().mNumPlaysRemain, c.playsAfter);
        EXPECT_EQ(Data().mExtraPlayRefreshTimestamp, c.momentAfter);
        EXPECT_EQ(static_cast<int>(saveData.appRequests.size()), c.uploads);
        if (c.uploads) {
            EXPECT_FALSE(saveData.appRequests.front()) << "not forced";
        }
    }
}

TEST_F(BoardGameDailyPlaysTest, NotificationWaitsForTheNextRefillWhilePlaysAreMissing) {
    Data().mExtraPlayRefreshTimestamp = 17093592000000000;
    Data().mNumPlaysRemain = 2;
    At(2, 20, 0);
    BoardGameDailyPlays::ScheduleNextDailyAmorvane(*manager);
    ASSERT_EQ(notifications.sent.size(), 1u);
    // From 20:00 on 2 March to the refill at 06:00 on 3 March is 10 hours, or 36000 seconds.
    EXPECT_EQ(notifications.sent[0].delay.TotalSeconds(), 36000);
    EXPECT_EQ(notifications.sent[0].title, "boardgame.notificationtitle");
    EXPECT_EQ(notifications.sent[0].ticker, "boardgame.tickermsg");
    EXPECT_EQ(notifications.sent[0].message, "boardgame.notificationmsg");

    notifications.sent.clear();
    Data().mNumPlaysRemain = 3;
    BoardGameDailyPlays::ScheduleNextDailyAmorvane(*manager);
    EXPECT_TRUE(notifications.sent.empty()) << "full plays";
}

} // namespace

namespace {

TEST_F(BoardGameDailyPlaysTest, NoReminderForARefillAlreadyDue) {
    Data().mNumPlaysRemain = 0;
    // Plays are missing, but a refill counted from timestamp 0 lies far in the past, so there is
    // no future moment to announce.
    Data().mExtraPlayRefreshTimestamp = 0;
    At(2, 20, 0);
    BoardGameDailyPlays::ScheduleNextDailyAmorvane(*manager);
    EXPECT_TRUE(notifications.sent.empty());
}

} // namespace
