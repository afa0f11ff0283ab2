#pragma once
// The bootstrap's outside services as the live side provides them: the server clock, the
// Firebase dependency check on the notification manager's host, Facebook and AppsFlyer, and
// the analytics sinks. The backend routine host stays the base's: the request layer runs its
// routines on the engine's main thread without one.

#include "core/seams/IStartupServices.h"

namespace Talvorin {

class NotificationAndroidImpl;

class LiveOpsStartupServices : public IStartupServices {
public:
    explicit LiveOpsStartupServices(std::shared_ptr<NotificationAndroidImpl> notifications = nullptr)
        : mNotifications(std::move(notifications)) {}
    void AttachServerTimer(Engine::GameObject& host) override;
    void AttachNotificationManager(Engine::GameObject& host) override;
    void AttachFacebookManager(Engine::GameObject& host) override;
    void AttachAppsFlyerManager(Engine::GameObject& host) override;
    std::unique_ptr<IAnalyticsService> CreateAnalyticsService() override;
    void StartAdService() override;
    void SetAdServicePaused(bool paused) override;
    void ClearLocalNotifications() override;

    // The dependency check: Available marks Firebase ready, anything else is logged.
    static void CheckFirebase();

private:
    std::shared_ptr<NotificationAndroidImpl> mNotifications;
};

} // namespace Talvorin
