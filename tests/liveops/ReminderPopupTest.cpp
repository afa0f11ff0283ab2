/*
 * Checks when the player is reminded to switch notifications on and what a showing leaves behind.
 * The fixture supplies the prologue count, the clock and the dialog through hooks, and a test
 * steers them by changing fixture fields between tries. Each try builds a new popup, so the last
 * showing, the count and the suppression carry over through PlayerPrefs alone.
 */
#include <gtest/gtest.h>

#include "core/analytics/AnalyticsSystem.h"
#include "core/app/PlayerPrefConst.h"
#include "engine/io/PlayerPrefs.h"
#include "liveops/notifications/EnableNotificationsPopup.h"
#include "tests/harness/AllOnToggles.h"
#include "tests/harness/HeadlessApp.h"
#include "tests/harness/RecordingAnalytics.h"

using namespace Talvorin;
using Popup = EnableNotificationsPopup;

namespace {

class ReminderPopupTest : public ::testing::Test {
protected:
    ReminderPopupTest() {
        // The reminder is not shown while notifications are on, so the switch starts off.
        Engine::PlayerPrefs::SetInt(PlayerPrefConst::PREF_NOTIFICATION_TOGGLE, 0);
        AnalyticsSystem::Configure(toggles, std::make_unique<Testing::RecordingAnalytics<std::string>>(
                                                events, [](IAnalytic& a) -> std::optional<std::string> {
                                                    // Returning nullopt drops events without "notif" in
                                                    // their name, so the exact list comparisons are not
                                                    // upset by unrelated ones.
                                                    if (a.EventName().find("notif") == std::string::npos)
                                                        return std::nullopt;
                                                    return a.EventName();
                                                }));
    }

    // The hooks capture the fixture and read its fields when called, so a change made after Make()
    // still takes effect; the popup must not outlive the fixture.
    Popup Make() {
        Popup::Hooks hooks;
        hooks.prologuePlayCount = [this] { return prologues; };
        hooks.localTimeStamp = [this] { return now; };
        hooks.showDialog = [this](bool withToggle, std::function<void(bool)> onToggle) -> Engine::Task<ModalButton> {
            toggles_shown.push_back(withToggle);
            // The flips are played before the answer is returned, as a player would do it, so the
            // last value is the one that counts.
            for (bool value : toggleFlips)
                onToggle(value);
            co_return answer;
        };
        hooks.turnNotificationsOn = [this] { turnedOn = true; };
        return Popup(std::move(hooks));
    }
    void Try() {
        auto popup = Make();
        auto task = popup.TryNotificationPopup();
        // The fake dialog never suspends, so the whole attempt has to finish inside the call,
        // before the local popup is destroyed.
        ASSERT_TRUE(task.IsCompleted());
    }

    Testing::HeadlessApp app;
    Testing::AllOnToggles toggles;
    std::vector<std::string> events;
    int prologues = 1;
    Runtime::TimeSpan now = Runtime::TimeSpan::FromSeconds(1'000'000);
    std::vector<bool> toggles_shown;
    std::vector<bool> toggleFlips;
    ModalButton answer = ModalButton::RedButton0;
    bool turnedOn = false;
};

TEST_F(ReminderPopupTest, WeeklyWithTheToggleFromTheSecondShowing) {
    Try();
    EXPECT_EQ(toggles_shown, std::vector<bool>{false});
    // The list is ordered: the click is recorded before the showing.
    EXPECT_EQ(events, (std::vector<std::string>{"reminder_notif_clicked", "reminder_notif_shown"}));
    // A week is 604800 seconds. This stops one second short and shows nothing; the extra second
    // below reaches the limit exactly, which already counts as due.
    now += Runtime::TimeSpan::FromSeconds(604799);
    Try();
    EXPECT_EQ(toggles_shown.size(), 1u);
    now += Runtime::TimeSpan::FromSeconds(1);
    answer = ModalButton::GreenButton0;
    // Ticked and then unticked again, so the suppress key must read 0 at the end.
    toggleFlips = {true, false};
    Try();
    EXPECT_EQ(toggles_shown, (std::vector<bool>{false, true}));
    EXPECT_TRUE(turnedOn);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(Popup::kSuppressKey), 0);
    // Two, not three: the try that came too early is not counted.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(Popup::kShownCountKey), 2);
}

TEST_F(ReminderPopupTest, NeverWithNotificationsOnBeforeThePrologueOrWhenSuppressed) {
    // Each of the three tries has a single reason to stay silent: no prologue played, then
    // notifications on, then the suppress key.
    prologues = 0;
    Try();
    prologues = 1;
    Engine::PlayerPrefs::SetInt(PlayerPrefConst::PREF_NOTIFICATION_TOGGLE, 1);
    Try();
    Engine::PlayerPrefs::SetInt(PlayerPrefConst::PREF_NOTIFICATION_TOGGLE, 0);
    Engine::PlayerPrefs::SetInt(Popup::kSuppressKey, 1);
    Try();
    EXPECT_TRUE(toggles_shown.empty());
    // HasKey tells a count that was never written from one stored as 0.
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey(Popup::kShownCountKey));
}

TEST_F(ReminderPopupTest, AnUnreadableLastShowingIsDue) {
    Engine::PlayerPrefs::SetInt(Popup::kShownCountKey, 3);
    Engine::PlayerPrefs::SetString(Popup::kLastShownKey, "last tuesday");
    // The fixture's defaults meet the other conditions, so only the stored time can decide; text
    // that cannot be read must not block the reminder for good.
    EXPECT_TRUE(Make().ActivatePopupNotification());
}

} // namespace
