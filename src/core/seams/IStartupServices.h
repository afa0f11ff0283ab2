#pragma once
// The outside services the bootstrap starts and informs (games platform, notifications,
// Facebook, attribution, ads, the backend session's routine host, the server clock, the
// analytics sinks). Their owners install the real ones (AppServices); the defaults do nothing.
#include "core/analytics/IAnalyticsService.h"

#include <memory>

namespace Engine {
class GameObject;
}

namespace Talvorin {

class IStartupServices {
public:
    virtual ~IStartupServices() = default;
    // Debug logging off, a configuration with saved games, initialize, activate.
    virtual void StartGamesPlatform() {}
    virtual void AttachServerTimer(Engine::GameObject& /*host*/) {}
    virtual void SetBackendRoutineHost(Engine::GameObject& /*host*/) {}
    virtual void AttachNotificationManager(Engine::GameObject& /*host*/) {}
    // Adds the Facebook component and calls its Setup.
    virtual void AttachFacebookManager(Engine::GameObject& /*host*/) {}
    virtual void AttachAppsFlyerManager(Engine::GameObject& /*host*/) {}
    // The composite analytics service; none keeps the current one.
    virtual std::unique_ptr<IAnalyticsService> CreateAnalyticsService() { return nullptr; }
    // The ad agent with the ad-mediation key, network-state tracking on.
    virtual void StartAdService() {}
    virtual void SetAdServicePaused(bool /*paused*/) {}
    virtual void ClearLocalNotifications() {}
};

} // namespace Talvorin
