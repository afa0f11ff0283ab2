/*
 * Brings freshly loaded records up to date, hands out first-time gifts and then starts key
 * regeneration in the background. Save requests made here are only marked, so changes made later
 * in Run can still go up with them.
 */
#include "account/PostLoadProcessing.h"

#include "account/PlayFabManager.h"
#include "account/PlayFabSaveData.h"
#include "backend/PlayFabTasks.h"
#include "save/AppSaveFileManager.h"
#include "save/BoardGameDailyPlays.h"
#include "save/SaveFileManager.h"
#include "save/SaveVersionUpdates.h"

namespace Talvorin {

namespace {

Engine::Task<void> SegmentsThenKeys(AppSaveFileManager* app) {
    auto segments = PlayFabManager::UpdateReaderSegments();
    (void)co_await segments;
    // A log-out during the await clears IsInitialized, and the key updater must not be switched on
    // again for a session that has ended.
    if (app && PlayFabSaveData::IsInitialized()) {
        app->UpdateKeys();
        PlayFabSaveData::EnabledKeyUpdater(true);
    }
}

} // namespace

void PostLoadProcessing::Run(AppSaveFileManager* app, SaveFileManager* story,
                             const std::function<void()>& checkForNewContent) {
    if (!app || !story)
        return;
    if (Utils::DoUpdateAppSaveDataVersion(*app, app->SaveData(), story->GetCurrentSaveData()))
        PlayFabSaveData::RequestSaveAppData(false);
    if (Utils::DoUpdateStorySaveDataVersion(*app, story->GetCurrentSaveData()))
        PlayFabSaveData::RequestSaveStoryData(false);
    app->FirstTimeGivePlayerCoins();
    app->FirstTimeGivePlayerKeys();
    if (checkForNewContent)
        checkForNewContent();
    BoardGameDailyPlays::UpdateBoardGameExtraPlays(*app);
    PlayFabTasks::Forget(SegmentsThenKeys(app));
}

} // namespace Talvorin
