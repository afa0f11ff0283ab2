/*
 * Runs the home page's setup as one sequence: the tracking check, the video ad button, the news
 * popups and then the notification reminder. Each step is awaited before the next begins, so the
 * popups do not compete. A running flag keeps two sequences from overlapping, and the audience
 * check is passed to the news service as a callback.
 */
#include "liveops/LiveOpsStoryHomeSetup.h"

#include "core/seams/NewsPopups.h"
#include "engine/core/GameObject.h"
#include "liveops/notifications/EnableNotificationsPopup.h"
#include "liveops/tracking/IDFAManager.h"
#include "save/AppSaveFileManager.h"
#include "save/SaveFileManager.h"
#include "save/SaveServices.h"
#include "story/StoryMainView.h"
#include "story/StoryManagers.h"

namespace Talvorin {

bool LiveOpsStoryHomeSetup::PlayerIsEligibleForNews(DisplayTitleNewsAudience audience) {
    switch (audience) {
    case DisplayTitleNewsAudience::Start: return true;
    case DisplayTitleNewsAudience::ExistingPlayersAfterPrologueRouteSelected: {
        const auto* story = StoryManagers::Story();
        return story && story->HasStartedRoute();
    }
    case DisplayTitleNewsAudience::OldPrologueBook3Completed: {
        const auto* app = StoryManagers::App();
        // Needs at least three completed prologue books and a prologue version below 3.
        return SaveServices::Catalogue()->GetPrologueCompletedBooks() > 2 && app && app->PrologueVersion() < 3;
    }
    default: return false;
    }
}

Engine::Task<void> LiveOpsStoryHomeSetup::RunHomeSetup() {
    // A second call during a run returns at once; it does not wait for the first to finish.
    if (mRunning)
        co_return;
    mRunning = true;
    try {
        auto run = Run();
        co_await run;
    } catch (...) {
        // Without this reset, one failed run would block every later one.
        mRunning = false;
        throw;
    }
    mRunning = false;
}

Engine::Task<void> LiveOpsStoryHomeSetup::Run() {
    // Turns the callback into something to await. TrySetResult tolerates a repeated callback, and
    // the whole sequence waits here until the first one arrives.
    Engine::TaskCompletionSource<void> tracked;
    IDFAManager::IDFACheck(IDFAManager::CheckLocations::HomePage,
                           [tracked](IDFAManager::AuthorizationStatus) mutable { tracked.TrySetResult(); });
    co_await tracked.GetTask();
    // Looked up after the wait, and the button refresh is skipped if no main view exists by then.
    if (auto* home = Engine::GameObject::FindObjectOfType<StoryMainView>()) {
        auto refresh = home->RefreshVideoAdButton();
        co_await refresh;
    }
    auto news = NewsPopups::Service()->DisplayNewsPopupsToUser(&PlayerIsEligibleForNews);
    co_await news;
    if (mReminder) {
        auto reminder = mReminder->TryNotificationPopup();
        co_await reminder;
    }
}

} // namespace Talvorin
