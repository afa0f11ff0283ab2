/*
 * Decides whether the reminder is due, shows it and records the answer. Its state lives in player
 * preferences, namely the number of showings, the time of the last one and the suppress choice, so
 * it carries over between runs. A showing is counted and saved before the dialog opens; the click
 * event and then the shown event follow once it has closed. The clock, the play count and the
 * switching on come from hooks.
 */
#include "liveops/notifications/EnableNotificationsPopup.h"

#include "core/analytics/AnalyticsSystem.h"
#include "core/analytics/CustomAnalytic.h"
#include "core/app/PlayerPrefConst.h"
#include "engine/io/PlayerPrefs.h"
#include "foundation/Logger.h"
#include "ui/ModalBuilder.h"
#include "ui/ModalDialog.h"

namespace Talvorin {
namespace {

// A missing preference counts as on, so a player who has never changed the setting is not
// reminded.
bool NotificationsOn() { return Engine::PlayerPrefs::GetInt(PlayerPrefConst::PREF_NOTIFICATION_TOGGLE, 1) != 0; }

void Record(CustomAnalytic event) { AnalyticsSystem::RecordEvent(event); }

} // namespace

bool EnableNotificationsPopup::getSuppressNotificationPopup() {
    return Engine::PlayerPrefs::GetInt(kSuppressKey, 0) == 1;
}

bool EnableNotificationsPopup::ActivatePopupNotification() {
    // This hook and localTimeStamp are called untested and must be set; showDialog and
    // turnNotificationsOn may be empty.
    if (mHooks.prologuePlayCount() <= 0 || NotificationsOn() || getSuppressNotificationPopup())
        return false;
    const Runtime::TimeSpan now = mHooks.localTimeStamp();
    // Gives the weekly check a starting time if none is stored. The first reminder does not wait
    // for it, since a shown count of 0 returns true just below.
    if (!Engine::PlayerPrefs::HasKey(kLastShownKey))
        Engine::PlayerPrefs::SetString(kLastShownKey, now.ToString());
    if (Engine::PlayerPrefs::GetInt(kShownCountKey, 0) <= 0)
        return true;
    Runtime::TimeSpan last;
    if (!Runtime::TimeSpan::TryParse(Engine::PlayerPrefs::GetString(kLastShownKey), last)) {
        Logger::LogWarning("LastNotificationPopup does not read as a duration; the reminder is due");
        return true;
    }
    // Exactly a week is enough: after a showing at 10.00:00:00 the reminder is due from
    // 17.00:00:00, 604800 seconds later.
    return (now - last).TotalSeconds() >= weeklyPopupRefreshDuration;
}

Engine::Task<void> EnableNotificationsPopup::TryNotificationPopup() {
    if (!ActivatePopupNotification())
        co_return;
    // The count before this showing decides on the toggle and is the number reported at the end:
    // the first showing has no toggle and reports 0.
    const int count = Engine::PlayerPrefs::GetInt(kShownCountKey, 0);
    Engine::PlayerPrefs::SetInt(kShownCountKey, count + 1);
    Engine::PlayerPrefs::SetString(kLastShownKey, mHooks.localTimeStamp().ToString());
    // Saved before the dialog opens, so the showing still counts if the app is closed while it is
    // up.
    Engine::PlayerPrefs::Save();
    // Stores the choice at each change of the toggle, so it holds whichever button closes the
    // dialog. It captures nothing and so does not depend on this object.
    auto onToggle = [](bool on) {
        Engine::PlayerPrefs::SetInt(kSuppressKey, on ? 1 : 0);
        CustomAnalytic toggled("hide_notif_toggle_clicked");
        toggled.AddAttribute("notif_name", "Notif_Suppress_Toggle");
        toggled.AddAttribute("link_name", on ? "1" : "0");
        toggled.AddMetric("item_index", std::int32_t{on ? 1 : 0});
        Record(std::move(toggled));
    };
    const auto show = mHooks.showDialog ? mHooks.showDialog : decltype(mHooks.showDialog)(&ShowModal);
    const ModalButton pressed = co_await show(count > 0, onToggle);
    CustomAnalytic clicked("reminder_notif_clicked");
    clicked.AddAttribute("notif_name", "Notif_Toggle_Button0");
    // Any result other than the green button is recorded as Cancel.
    if (pressed == ModalButton::GreenButton0) {
        if (mHooks.turnNotificationsOn)
            mHooks.turnNotificationsOn();
        clicked.AddAttribute("button_id", "OK");
    } else {
        clicked.AddAttribute("button_id", "Cancel");
    }
    Record(std::move(clicked));
    CustomAnalytic shown("reminder_notif_shown");
    shown.AddAttribute("notif_name", "Notif_Toggle_Reminder");
    shown.AddMetric("count", std::int32_t{count});
    Record(std::move(shown));
}

Engine::Task<ModalButton> EnableNotificationsPopup::ShowModal(bool withToggle, std::function<void(bool)> onToggle) {
    ModalBuilder builder;
    builder.Title("app.notificationpopuptitle").Description("app.notificationpopup");
    // The inner lambda keeps its own copy of onToggle for use while the dialog is open.
    if (withToggle)
        builder.ToggleButton(false, "app.linkaccount.suppresswarning",
                             [onToggle](ModalDialog& dialog) { onToggle(dialog.Toggle0Value()); });
    builder.GreenButton0(ButtonType::Default, "app.turnon").RedButton0("app.nothanks");
    co_return co_await builder.ModalTask();
}

} // namespace Talvorin
