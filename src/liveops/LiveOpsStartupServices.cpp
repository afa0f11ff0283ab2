/*
 * Provides the startup services by attaching components to a host object and starting the outside
 * SDKs. Settings, the Firebase check and notifications are chained in one attach step, and the ad
 * service later takes its key from the settings. The notification object is optional; without it
 * the calls meant for it do nothing.
 */
#include "liveops/LiveOpsStartupServices.h"

#include "account/ServerTimer.h"
#include "engine/core/GameObject.h"
#include "foundation/Logger.h"
#include "liveops/ads/VideoAds.h"
#include "liveops/analytics/MireloAnalyticsServiceFactory.h"
#include "liveops/notifications/NotificationAndroidImpl.h"
#include "liveops/notifications/NotificationUtils.h"
#include "liveops/settings/LiveOpsSettings.h"
#include "liveops/tracking/AppsFlyerManager.h"
#include "liveops/tracking/FacebookManager.h"
#include "runtime/Format.h"
#include "sdk/firebase/FirebaseApp.h"
#include "sdk/ironsource/IronSource.h"

namespace Talvorin {

// Raises the flag that LiveOpsLoginFlow tests before it touches Firebase. On another status the
// flag is left as it was and startup goes on, with two error lines in the log.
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

// Adds the component only if the host lacks it, so a repeated call does not create a second clock.
void LiveOpsStartupServices::AttachServerTimer(Engine::GameObject& host) {
    if (!host.GetComponent<ServerTimer>())
        host.AddComponent<ServerTimer>();
}

void LiveOpsStartupServices::AttachFacebookManager(Engine::GameObject& host) {
    auto* manager = host.GetComponent<FacebookManager>();
    if (!manager)
        manager = &host.AddComponent<FacebookManager>();
    // Runs on every call, even when the component was already there, unlike the other attach
    // methods.
    manager->Setup();
}

void LiveOpsStartupServices::AttachAppsFlyerManager(Engine::GameObject& host) {
    if (!host.GetComponent<AppsFlyerManager>())
        host.AddComponent<AppsFlyerManager>();
}

void LiveOpsStartupServices::AttachNotificationManager(Engine::GameObject& /*host*/) {
    // The bundles are open by now, and the backend's address is known.
    LiveOpsSettings::LoadShipped();
    // Comes before Initialize so that the ready flag is already settled when notifications start.
    // They are initialized whatever the check finds.
    CheckFirebase();
    if (mNotifications)
        mNotifications->Initialize();
}

std::unique_ptr<IAnalyticsService> LiveOpsStartupServices::CreateAnalyticsService() {
    return MireloAnalyticsServiceFactory::Create();
}

void LiveOpsStartupServices::StartAdService() {
    // Reads the current settings, so AttachNotificationManager, which loads the shipped ones,
    // belongs before this call. The mediation SDK is initialized before the video ads that start
    // next.
    IronSource::Agent::Init(LiveOpsSettings::Current().adMediationAppKey);
    VideoAds::Instance().Start();
}

void LiveOpsStartupServices::ClearLocalNotifications() {
    if (mNotifications)
        mNotifications->ClearLocalNotifications();
}

void LiveOpsStartupServices::SetAdServicePaused(bool paused) { IronSource::Agent::OnApplicationPause(paused); }

} // namespace Talvorin
