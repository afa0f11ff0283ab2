/*
 * Schedules and cancels local notifications, and keeps the backend's push registration in step
 * with the player's setting. Enabling without a token subscribes to Firebase, whose callback
 * stores the token and starts registration; with a token already held, registration starts at
 * once. Disabling sends an unregister request. Both requests run detached and share
 * mRegisterPending, and neither starts while it is set.
 */
#include "liveops/notifications/NotificationAndroidImpl.h"

#include "backend/PlayFabTasks.h"
#include "core/app/PlayerPrefConst.h"
#include "engine/core/Tasks.h"
#include "engine/io/PlayerPrefs.h"
#include "foundation/Logger.h"
#include "sdk/firebase/FirebaseMessaging.h"
#include "sdk/notifications/LocalNotifications.h"
#include "sdk/playfab/PlayFabAuthenticationContext.h"
#include "sdk/playfab/PlayFabSettings.h"

namespace Talvorin {
namespace {

bool NotificationsOn() { return Engine::PlayerPrefs::GetInt(PlayerPrefConst::PREF_NOTIFICATION_TOGGLE, 1) != 0; }

// Empty when there is no player context, which holds registration back.
std::string PlayerId() {
    const auto& player = PlayFab::PlayFabSettings::staticPlayer();
    return player ? player->PlayFabId : std::string();
}

// Serves registering and unregistering alike, which differ only in token and message. The texts
// are taken by value so that the coroutine owns them while it waits.
Engine::Task<std::optional<PlayFab::PlayFabError>> Register(std::string token, std::string message) {
    PlayFab::GenericPlayFabRequest request;
    request.Body = {{"DeviceToken", std::move(token)},
                    {"SendPushNotificationConfirmation", false},
                    {"ConfirmationMessage", std::move(message)}};
    auto result = co_await PlayFabTasks::AndroidDevicePushNotificationRegistration(request, 0, 0);
    co_return result.error;
}

} // namespace

void NotificationAndroidImpl::Initialize() {
    mRegisterPending = false;
    // Android drops a notification whose channel is not registered, so this has to run before the
    // first SendNotification.
    Notifications::LocalNotifications::RegisterChannel({kChannelId, "Default Channel", "Generic notifications", 3});
}

void NotificationAndroidImpl::SendNotification(Runtime::TimeSpan delay, const std::string& title,
                                               const std::string& /*ticker*/, const std::string& message) {
    // A zero or negative delay is dropped, not shown at once.
    if (!NotificationsOn() || delay.Ticks() <= 0)
        return;
    Notifications::LocalNotification notification;
    notification.channel = kChannelId;
    notification.title = title;
    notification.text = message;
    notification.icon = kIcon;
    notification.color = {0.75f, 0.0f, 0.75f, 1.0f};
    // An absolute UTC time, which a change of time zone does not move: a two-hour delay at 10:00
    // UTC is set for 12:00 UTC.
    notification.fireTimeUtc = Runtime::DateTime::UtcNow() + delay;
    Notifications::LocalNotifications::Schedule(notification);
}

void NotificationAndroidImpl::ClearLocalNotifications() { Notifications::LocalNotifications::CancelAll(); }

void NotificationAndroidImpl::InitializeHandlers() { EnableNotifications(NotificationsOn()); }

void NotificationAndroidImpl::EnableNotifications(bool on) {
    if (on && mPushNotifToken.empty()) {
        // The callback captures this, so the object has to outlive the subscription.
        Firebase::FirebaseMessaging::AddTokenReceived([this](const std::string& token) { OnTokenReceived(token); });
    } else if (on) {
        // Not awaited: the caller returns before the request completes, and a failure shows only
        // in the log.
        Engine::Forget(RegisterNotificationWithPlayfab());
    } else {
        Engine::Forget(UnregisterPushNotif());
    }
}

void NotificationAndroidImpl::OnTokenReceived(const std::string& token) {
    mPushNotifToken = token;
    Engine::Forget(RegisterNotificationWithPlayfab());
}

bool NotificationAndroidImpl::CanRegisterWithPlayfab() const {
    // The setting is read again because a token can arrive after the player has switched
    // notifications off.
    return !mRegisterPending && !PlayerId().empty() && NotificationsOn() && !mPushNotifToken.empty();
}

Engine::Task<void> NotificationAndroidImpl::RegisterNotificationWithPlayfab() {
    if (!CanRegisterWithPlayfab())
        co_return;
    // Set before the await, since other calls can come in while this coroutine is suspended. It is
    // cleared after a reported error as well, so a later attempt can go ahead.
    mRegisterPending = true;
    const auto error = co_await Register(mPushNotifToken, kRegisteredMessage);
    if (error)
        Logger::LogError("PlayFab: api error: " + error->GenerateErrorReport());
    mRegisterPending = false;
}

Engine::Task<void> NotificationAndroidImpl::UnregisterPushNotif() {
    if (mRegisterPending)
        co_return;
    mRegisterPending = true;
    // Sends "0" in place of the device token. mPushNotifToken is kept, so switching back on can
    // register without waiting for Firebase again.
    const auto error = co_await Register("0", kUnregisteredMessage);
    if (error)
        Logger::LogError(std::string(kUnregisteredMessage) + " PlayFab: api error: " + error->GenerateErrorReport());
    mRegisterPending = false;
}

} // namespace Talvorin
