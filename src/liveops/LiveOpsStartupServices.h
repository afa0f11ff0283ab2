#pragma once
// The bootstrap's outside services as the live side provides them: the Firebase dependency
// check on the notification manager's host and the analytics sinks.

#include "core/seams/IStartupServices.h"

namespace Talvorin {

class NotificationAndroidImpl;

class LiveOpsStartupServices : public IStartupServices {
public:
    explicit LiveOpsStartupServices(std::shared_ptr<NotificationAndroidImpl> notifications = nullptr)
        : mNotifications(std::move(notifications)) {}
    void AttachNotificationManager(Engine::GameObject& host) override;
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
