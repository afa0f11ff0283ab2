#include "liveops/LiveOpsStartupServices.h"

#include "foundation/Logger.h"
#include "liveops/analytics/MireloAnalyticsServiceFactory.h"
#include "liveops/notifications/NotificationUtils.h"
#include "runtime/Format.h"
#include "sdk/firebase/FirebaseApp.h"

namespace Talvorin {

void LiveOpsStartupServices::CheckFirebase() {
    const auto status = Firebase::FirebaseApp::CheckAndFixDependencies();
    if (status == Firebase::DependencyStatus::Available) {
        NotificationUtils::SetFirebaseInitialized(true);
        return;
    }
    Logger::LogError(
        Runtime::Format("Could not resolve all Firebase dependencies: {0}", Firebase::FirebaseApp::StatusName(status)));
    Logger::LogError("PlayFab: Failed to setup remote notification...");
}

void LiveOpsStartupServices::AttachNotificationManager(Engine::GameObject& /*host*/) {
    // PENDING(notifications): the manager component on the host; the check runs here meanwhile.
    CheckFirebase();
}

std::unique_ptr<IAnalyticsService> LiveOpsStartupServices::CreateAnalyticsService() {
    return MireloAnalyticsServiceFactory::Create();
}

} // namespace Talvorin
