/*
 * Checks local notifications and the push token by calling NotificationAndroidImpl and reading
 * back what it leaves behind. Scheduled entries are read from the JSON file of the local
 * notification store, not from the manager. Whether a send is accepted depends on a switch in
 * PlayerPrefs and on the delay, so tests that depend on the switch set it before sending.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/app/PlayerPrefConst.h"
#include "engine/io/Files.h"
#include "engine/io/PlayerPrefs.h"
#include "liveops/notifications/NotificationAndroidImpl.h"
#include "sdk/firebase/FirebaseMessaging.h"
#include "sdk/notifications/LocalNotifications.h"
#include "tests/harness/HeadlessApp.h"

using namespace Talvorin;

namespace {

// Parses the file anew on each call, so a result is a snapshot. A missing file gives an empty
// array and a file without the key gives null; empty() holds for both.
nlohmann::json Scheduled() {
    auto text = Engine::Files::ReadAllText(Notifications::LocalNotifications::FilePath());
    return text ? nlohmann::json::parse(text.value())["notifications"] : nlohmann::json::array();
}

class NotificationsTest : public ::testing::Test {
protected:
    NotificationsTest() { manager.Initialize(); }
    // Declared before the manager, so it is constructed first and destroyed last.
    Testing::HeadlessApp app;
    NotificationAndroidImpl manager;
};

TEST_F(NotificationsTest, ScheduledOnTheChannelWithIconColourAndFireTime) {
    Engine::PlayerPrefs::SetInt(PlayerPrefConst::PREF_NOTIFICATION_TOGGLE, 1);
    // The fire time is compared below as exact round-trip text, so the clock must read the same
    // here and inside SendNotification.
    const auto now = Runtime::DateTime::UtcNow();
    manager.SendNotification(Runtime::TimeSpan::FromSeconds(3601), "Keys are full", "ticker", "Come back");
    const auto list = Scheduled();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]["channel"], "mirelo_notif_0");
    EXPECT_EQ(list[0]["title"], "Keys are full");
    EXPECT_EQ(list[0]["text"], "Come back");
    EXPECT_EQ(list[0]["icon"], "notification_icon");
    EXPECT_EQ(list[0]["color"], nlohmann::json::parse("[0.75, 0.0, 0.75, 1.0]"));
    EXPECT_EQ(list[0]["fireTimeUtc"], (now + Runtime::TimeSpan::FromSeconds(3601)).ToString("o"));
    EXPECT_EQ(list[0]["state"], "scheduled");

    manager.ClearLocalNotifications();
    EXPECT_TRUE(Scheduled().empty());
}

TEST_F(NotificationsTest, NothingWhenSwitchedOffOrNotInTheFuture) {
    Engine::PlayerPrefs::SetInt(PlayerPrefConst::PREF_NOTIFICATION_TOGGLE, 0);
    manager.SendNotification(Runtime::TimeSpan::FromSeconds(60), "t", "k", "m");
    // With the switch back on, only the delay can refuse the next two sends; the first one had a
    // valid delay and was refused by the switch alone.
    Engine::PlayerPrefs::SetInt(PlayerPrefConst::PREF_NOTIFICATION_TOGGLE, 1);
    manager.SendNotification(Runtime::TimeSpan::FromSeconds(0), "t", "k", "m");
    manager.SendNotification(Runtime::TimeSpan::FromSeconds(-5), "t", "k", "m");
    EXPECT_TRUE(Scheduled().empty());
}

TEST_F(NotificationsTest, ADueNotificationShowsWhileRunning) {
    manager.SendNotification(Runtime::TimeSpan::FromSeconds(2), "Tarot", "k", "Your reading waits");
    // At 60 frames a second this is three seconds, past the two-second delay. The entry then stays
    // in the file with a new state instead of being removed.
    app.StepFrames(3 * 60);
    const auto list = Scheduled();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]["state"], "shown");
    EXPECT_TRUE(app.Logs().Contains("Local notification due: Tarot: Your reading waits"));
}

TEST_F(NotificationsTest, SwitchingOnTakesTheMessagingToken) {
    Firebase::FirebaseMessaging::SetToken("tok-9");
    manager.EnableNotifications(true);
    EXPECT_EQ(manager.PushNotifToken(), "tok-9");
    // The token is static and would otherwise carry over into later tests.
    Firebase::FirebaseMessaging::SetToken(std::nullopt);
}

TEST_F(NotificationsTest, PushRegistrationWaitsForAPlayerAndAToken) {
    manager.OnTokenReceived("tok-1"); // before login: kept, not registered
    EXPECT_EQ(manager.PushNotifToken(), "tok-1");
    EXPECT_FALSE(manager.CanRegisterWithPlayfab());
    EXPECT_FALSE(manager.RegisterPending());
}

} // namespace
