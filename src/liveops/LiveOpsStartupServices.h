#pragma once
// The bootstrap's outside services as the live side provides them: the Firebase dependency
// check on the notification manager's host and the analytics sinks.

#include "core/seams/IStartupServices.h"

namespace Talvorin {

class LiveOpsStartupServices : public IStartupServices {
public:
    void AttachNotificationManager(Engine::GameObject& host) override;
    std::unique_ptr<IAnalyticsService> CreateAnalyticsService() override;

    // The dependency check: Available marks Firebase ready, anything else is logged.
    static void CheckFirebase();
};

} // namespace Talvorin
