#pragma once
// The player's two records on the backend: user data "global" (the app record) and "story"
// (the story record). Loaded once per login; from then on requests raised during a frame are
// merged into at most one upload at the frame's end, skipped while nothing changed since the
// copy the backend last confirmed. One upload is in flight at a time; requests raised meanwhile
// make one follow-up. An upload confirms only the copies it sent, and one started before a
// log-out or for another player is dropped unsent.

#include "backend/PlayFabHelpers.h"
#include "save/AppSaveFileData.h"
#include "save/StorySaveFile.h"

#include "engine/core/Task.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace Talvorin {

class AppSaveFileManager;
class SaveFileManager;

class PlayFabSaveData {
public:
    using StepError = PlayFabHelpers::StepError;

    static constexpr const char* AppDataKey = "global";
    static constexpr const char* StoryDataKey = "story";
    static constexpr const char* kHostName = "@PlayFabSaveData";

    enum class RequestType : std::int32_t { None = 0, Normal = 1, Forced = 2 };
    enum class PostSaveState : std::int32_t { OK = 0, Error = 1, NoSave = 2 };

    using AppRecords = std::function<AppSaveFileManager*()>;
    using StoryRecords = std::function<SaveFileManager*()>;
    // Where the live records are; the composition root sets it once.
    static void SetRecords(AppRecords app, StoryRecords story);
    // The live records; none before SetRecords.
    static AppSaveFileManager* App();
    static SaveFileManager* Story();
    // What runs after a successful load (version updates, first-time gifts, the key updater).
    static void SetPostLoad(std::function<void()> postLoad);

    static void Init();

    static void RequestSaveAppData(bool force);
    static void RequestSaveStoryData(bool force);
    static void RequestSaveAllData(bool force);

    static Engine::Task<StepError> SaveAppData(bool force);
    static Engine::Task<StepError> SaveStoryData(bool force);
    static Engine::Task<StepError> SaveAllData(bool force);

    static void RequestAfterSaveAction(std::function<void()> action);
    static void SignalAfterSaveActions(PostSaveState state);

    // The login's load for the player now logged in.
    static Engine::Task<StepError> LoadInitialSaveData();
    static bool ValidInitialLoadDataResult(const PlayFab::ClientModels::GetUserDataResult& result);

    static void EnabledKeyUpdater(bool enabled);
    static bool IsInitialized();
    static bool IsBusy();
    static void LogOut();

    // The end-of-frame step of the request routine.
    static void ProcessRequests();
    static std::string DebugSaveStatus();

private:
    static Engine::Task<StepError> Upload(bool app, bool story, bool force);
    static Engine::Task<void> RunUploads(bool app, bool story, bool force);
    static Engine::Task<StepError> LoadFromBackend();
};

} // namespace Talvorin
