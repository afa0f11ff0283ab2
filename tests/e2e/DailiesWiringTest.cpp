// The dailies as the application owns them: the managers made with the save managers, the
// Dailies tab's dot, and the reminders when the game goes to the background.
#include "DailiesWiring.h"
#include "SaveLayerManagers.h"

#include "dailies/DailiesServices.h"
#include "dailies/DailyFortuneManager.h"
#include "dailies/DailyTarotManager.h"
#include "save/AppSaveFileManager.h"
#include "save/SaveServices.h"
#include "ui/DailiesAlert.h"

#include "tests/harness/HeadlessApp.h"
#include "tests/save/SaveTestSupport.h"

#include <gtest/gtest.h>

namespace Talvorin {
namespace {

TEST(DailiesWiringTest, ManagersDotAndReminders) {
    Testing::HeadlessApp app;
    // Lent to the services, not owned by them, so it is declared outside the block and outlives
    // the managers that send through it.
    SaveTesting::RecordingNotifications notifications;
    SaveServices::NotificationManager().SetBorrowed(notifications);
    {
        // The block ends the managers' life in mid-test, so that the last two checks can look at
        // what their destruction leaves behind.
        SaveLayerManagers managers;
        managers.CreateSaveAndDailyManagers();
        const auto& daily = DailiesServices::Get();
        ASSERT_NE(daily.tarot, nullptr);
        ASSERT_NE(daily.fortune, nullptr);
        auto& appSave = *managers.AppSaveFileMan();

        EXPECT_FALSE(DailiesAlert::Get()->ShowDailiesDot()) << "before the prologue was played";
        appSave.SetPrologueState(PrologueState::ContinuePlay);
        EXPECT_TRUE(DailiesAlert::Get()->ShowDailiesDot());

        managers.ScheduleNotifications();
        // With the fortune still open, either nothing is sent or the first reminder is one about
        // keys.
        EXPECT_TRUE(notifications.sent.empty() || notifications.sent[0].title.rfind("keys.", 0) == 0);
        // Emptied so that sent[0] below comes from the second call.
        notifications.sent.clear();

        // Redeeming the fortune puts out the dot and brings in its reminder.
        appSave.SetFortuneRedeemed();
        EXPECT_FALSE(DailiesAlert::Get()->ShowDailiesDot());
        managers.ScheduleNotifications();
        ASSERT_FALSE(notifications.sent.empty());
        EXPECT_EQ(notifications.sent[0].title, "dailyfortune.notificationtitle");
        // The four numbers are days, hours, minutes and seconds: one day from now.
        EXPECT_EQ(notifications.sent[0].delay, Runtime::TimeSpan(1, 0, 0, 0));
    }
    EXPECT_EQ(DailiesServices::Get().tarot, nullptr);
    EXPECT_FALSE(DailiesAlert::Get().IsInstalled());
}

} // namespace
} // namespace Talvorin
