#pragma once
// The notification manager: the channel, the local notifications the schedulers ask for when
// the game goes to the background, and the push registration with the backend.

#include <string>

#include "engine/core/Task.h"
#include "save/NotificationImplBase.h"

namespace Talvorin {

class NotificationAndroidImpl final : public NotificationImplBase {
public:
    static constexpr const char* kChannelId = "mirelo_notif_0";
    static constexpr const char* kIcon = "notification_icon";
    static constexpr const char* kRegisteredMessage = "Push notifications registered successfully for Android.";
    static constexpr const char* kUnregisteredMessage = "Unregistered for Android remote push notifications.";

    // Registers the channel.
    void Initialize();
    void SendNotification(Runtime::TimeSpan delay, const std::string& title, const std::string& ticker,
                          const std::string& message) override;
    void ClearLocalNotifications() override;

    // After login and from the settings toggle.
    void InitializeHandlers();
    void EnableNotifications(bool on);
    void OnTokenReceived(const std::string& token);
    bool CanRegisterWithPlayfab() const;
    Engine::Task<void> RegisterNotificationWithPlayfab();
    Engine::Task<void> UnregisterPushNotif();

    const std::string& PushNotifToken() const { return mPushNotifToken; }
    bool RegisterPending() const { return mRegisterPending; }

private:
    std::string mPushNotifToken;
    bool mRegisterPending = false;
};

} // namespace Talvorin
