/*
 * Wraps another login flow and adds the live services' work around it. A login is passed to the
 * inner flow first, and the follow-up steps run only if it returns no error; the error itself goes
 * back to the caller unchanged. Firebase calls depend on the ready flag in NotificationUtils,
 * while notifications and achievements depend only on their objects being present.
 */
#include "liveops/LiveOpsLoginFlow.h"

#include "account/PlayFabManager.h"
#include "liveops/achievements/GooglePlayAchievementManager.h"
#include "liveops/analytics/FirebaseAnalyticsService.h"
#include "liveops/notifications/NotificationAndroidImpl.h"
#include "liveops/notifications/NotificationUtils.h"
#include "sdk/firebase/FirebaseAnalytics.h"
#include "story/StoryFlow.h"

namespace Talvorin {

void LiveOpsLoginFlow::LogOut() {
    mLogin->LogOut();
    if (NotificationUtils::IsFirebaseInitialized())
        Firebase::FirebaseAnalytics::SetUserId(std::nullopt);
}

Engine::Task<std::optional<PlayFab::PlayFabError>>
LiveOpsLoginFlow::InitiateLoginFlow(std::function<void(float)> reportProgress, bool showLoadingBar) {
    auto login = mLogin->InitiateLoginFlow(std::move(reportProgress), showLoadingBar);
    auto error = co_await login;
    // Runs before the result is returned, so a caller that awaits this flow resumes after the
    // follow-up steps were started.
    if (!error)
        OnLoggedIn();
    co_return error;
}

void LiveOpsLoginFlow::MirrorPlayerSegments() {
    if (!NotificationUtils::IsFirebaseInitialized() || !PlayFabManager::PlayerSegments)
        return;
    for (const auto& segment : *PlayFabManager::PlayerSegments) {
        const std::string name = FirebaseAnalyticsService::SanitizeFirebaseUserPropertyName(segment.Name.value_or(""));
        // A segment without a usable name is skipped, and the remaining ones are still mirrored.
        if (name.empty())
            continue;
        Firebase::FirebaseAnalytics::SetUserProperty(
            name, FirebaseAnalyticsService::Truncate(segment.Id, kUserPropertyValueLength));
    }
}

void LiveOpsLoginFlow::OnLoggedIn() {
    MirrorPlayerSegments();
    if (NotificationUtils::IsFirebaseInitialized() && !PlayFabManager::PlayFabId.empty())
        Firebase::FirebaseAnalytics::SetUserId(PlayFabManager::PlayFabId);
    if (mNotifications)
        mNotifications->InitializeHandlers();
    // The story's first-time achievements are handed over as a callback, so Init decides when they
    // are given.
    if (mAchievements)
        mAchievements->Init([] { StoryFlow::FirstTimeGiveAchievements(); });
}

} // namespace Talvorin
