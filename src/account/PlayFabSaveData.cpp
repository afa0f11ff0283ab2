/*
 * Keeps the live app and story records in step with the backend by comparing each with the copy
 * last confirmed. The request methods only mark a slot; ProcessRequests turns the marked slots
 * into one RunUploads, which runs Upload inside a retry loop, while the Save methods go to Upload
 * directly. LoadInitialSaveData has to succeed before requests are accepted, and LogOut closes
 * that gate again. The methods share one State, whose generation number lets a coroutine that
 * resumes after a log-out notice that its session is over.
 */
#include "account/PlayFabSaveData.h"

#include "account/PlayFabManager.h"
#include "account/SaveRequestHost.h"
#include "backend/PlayFabExtensions.h"
#include "backend/PlayFabTasks.h"
#include "core/seams/AppServices.h"
#include "core/seams/ILoginFlow.h"
#include "core/seams/PlayFabCustomErrors.h"
#include "foundation/Logger.h"
#include "foundation/Serializer.h"
#include "foundation/Utils.h"
#include "save/AppSaveFileManager.h"
#include "save/KeyUpdater.h"
#include "save/SaveFileManager.h"
#include "save/StorySaveJson.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/ResetRegistry.h"
#include "runtime/Clock.h"

#include <cctype>

namespace Talvorin {

namespace {

using RequestType = PlayFabSaveData::RequestType;
using StepError = PlayFabSaveData::StepError;

struct State {
    PlayFabSaveData::AppRecords app;
    PlayFabSaveData::StoryRecords story;
    std::function<void()> postLoad;

    // The baselines for change detection: the copies last confirmed by an upload or taken over by
    // a load. None means there is no confirmed copy, so the record counts as changed.
    std::optional<StorySaveFile> lastStoryDataWritten;
    std::optional<AppSaveFileData> lastGlobalDataWritten;
    // Set once a record is written into a request, cleared on confirmation or log-out. Only
    // DebugSaveStatus reads these two; the change checks do not.
    bool pendingStory = false;
    bool pendingGlobal = false;
    Runtime::DateTime lastStoryDataWrittenTimeStamp = Runtime::DateTime::MinValue;
    Runtime::DateTime lastGlobalDataWrittenTimeStamp = Runtime::DateTime::MinValue;
    std::uint32_t lastDataVersionWritten = 4294967295u;
    bool isBusy = false;    // an UpdateUserData call is in flight
    bool uploading = false; // an upload (with its retries) is running
    bool hostCreated = false;
    RequestType requestedAppSave = RequestType::None;
    RequestType requestedStorySave = RequestType::None;
    // The gate for the request slots: opened at the end of a successful load, closed by LogOut.
    bool canProcessSaveRequest = false;
    std::function<void()> afterSaveAction;
    // Raised by every log-out: work begun before it must not touch what came after.
    std::uint64_t generation = 0;
    // The player whose records are live, and the one who left unconfirmed changes at log-out.
    std::string owner;
    std::string unconfirmedOwner;
};

State& S() {
    static State state;
    return state;
}

// The reset also drops the record getters and the post-load hook, so SetRecords and SetPostLoad
// must be called again after it.
const Engine::ResetRegistration kReset{"Talvorin.PlayFabSaveData", [] { S() = State{}; }};

AppSaveFileManager* AppManager() { return S().app ? S().app() : nullptr; }
SaveFileManager* StoryManager() { return S().story ? S().story() : nullptr; }

// A record the backend does not hold at all: nothing to keep, so a fresh one is made.
bool IsAbsent(const std::map<std::string, PlayFab::ClientModels::UserDataRecord>& data, const char* key) {
    // Whitespace is stripped before the test, so " null " counts as absent while "{}" counts as a
    // stored record. The cast to unsigned char is needed because isspace is undefined for negative
    // char values.
    const auto it = data.find(key);
    if (it == data.end() || !it->second.Value)
        return true;
    std::string text;
    for (const char c : *it->second.Value)
        if (!std::isspace(static_cast<unsigned char>(c)))
            text += c;
    return text.empty() || text == "null";
}

// Errors that only say the session is gone: a fresh login fixes them.
bool IsSessionError(const PlayFab::PlayFabError& error) {
    const int code = static_cast<int>(error.Error);
    return code == 1074 || code == 1089 || code == 1298 || PlayFabExtensions::IsNotLoggedInError(error);
}

PlayFab::PlayFabError UnreadableRecordError(const char* key) {
    return PlayFabCustomErrors::Make(std::string("The stored \"") + key + "\" record cannot be read");
}

// Before the gate is open a request is dropped with a warning, not kept for later. Otherwise a
// slot only ever rises: Normal followed by a forced request becomes Forced, and Forced followed by
// a normal one stays Forced.
void Request(RequestType& request, bool force, const char* warning) {
    if (!S().canProcessSaveRequest) {
        Logger::LogWarning(warning);
        return;
    }
    if (request == RequestType::None)
        request = force ? RequestType::Forced : RequestType::Normal;
    else if (force)
        request = RequestType::Forced;
}

// Tells LogOut whether the live records hold something the backend may lack. A call in flight
// counts as unconfirmed, because Upload ignores its answer once the generation has moved on. A
// missing baseline counts as a change too.
bool HasUnconfirmedChanges() {
    const auto* app = AppManager();
    auto* story = StoryManager();
    if (S().requestedAppSave != RequestType::None || S().requestedStorySave != RequestType::None || S().isBusy)
        return true;
    if (app &&
        (!S().lastGlobalDataWritten || !S().lastGlobalDataWritten->Compare(app->SaveData(), MireloDataSource::Playfab)))
        return true;
    return story && (!S().lastStoryDataWritten ||
                     !S().lastStoryDataWritten->Compare(story->GetCurrentSaveData(), MireloDataSource::Playfab));
}

const char* UploadName(bool app, bool story) {
    if (app && story)
        return "SaveAllData()";
    return app ? "SaveAppData()" : "SaveStoryData()";
}

} // namespace

void PlayFabSaveData::SetRecords(AppRecords app, StoryRecords story) {
    S().app = std::move(app);
    S().story = std::move(story);
}

AppSaveFileManager* PlayFabSaveData::App() { return S().app ? S().app() : nullptr; }

SaveFileManager* PlayFabSaveData::Story() { return S().story ? S().story() : nullptr; }

void PlayFabSaveData::SetPostLoad(std::function<void()> postLoad) { S().postLoad = std::move(postLoad); }

void PlayFabSaveData::Init() {
    // Every load calls Init, so the lookup by name keeps a second login from creating a second
    // host. DontDestroyOnLoad lets that one host outlive scene changes.
    if (Engine::GameObject::Find(kHostName))
        return;
    auto* host = Engine::GameObject::Create(kHostName);
    Engine::Object::DontDestroyOnLoad(host);
    host->AddComponent<SaveRequestHost>();
}

void PlayFabSaveData::RequestSaveAppData(bool force) {
    Request(S().requestedAppSave, force, "PlayFabSaveData::RequestSaveAppData() - CANNOT PROCESS REQUEST YET");
}

void PlayFabSaveData::RequestSaveStoryData(bool force) {
    Request(S().requestedStorySave, force, "PlayFabSaveData::RequestSaveStoryData() - CANNOT PROCESS REQUEST YET");
}

void PlayFabSaveData::RequestSaveAllData(bool force) {
    RequestSaveStoryData(force);
    RequestSaveAppData(force);
}

// These three skip the request slots, the gate and the retry loop: the caller awaits a single
// Upload and handles the returned error itself.
Engine::Task<StepError> PlayFabSaveData::SaveAppData(bool force) { return Upload(true, false, force); }
Engine::Task<StepError> PlayFabSaveData::SaveStoryData(bool force) { return Upload(false, true, force); }
Engine::Task<StepError> PlayFabSaveData::SaveAllData(bool force) { return Upload(true, true, force); }

// There is one slot, so a newer action replaces one that has not run yet.
void PlayFabSaveData::RequestAfterSaveAction(std::function<void()> action) { S().afterSaveAction = std::move(action); }

// An error keeps the action for a later save that succeeds or finds nothing to send. The action is
// moved out and the slot emptied before the call, so an action that registers a follow-up does not
// have it wiped.
void PlayFabSaveData::SignalAfterSaveActions(PostSaveState state) {
    if (state == PostSaveState::Error || !S().afterSaveAction)
        return;
    auto action = std::move(S().afterSaveAction);
    S().afterSaveAction = nullptr;
    action();
}

std::string PlayFabSaveData::DebugSaveStatus() {
    const auto now = Runtime::DateTime::UtcNow();
    return "SAVE STATS:LastStorySave:" + Utils::PlainPrint(now - S().lastStoryDataWrittenTimeStamp) +
           " LastGlobalSave:" + Utils::PlainPrint(now - S().lastGlobalDataWrittenTimeStamp) +
           " PendingStory:" + (S().pendingStory ? "True" : "False") +
           " PendingGlobal:" + (S().pendingGlobal ? "True" : "False") + " Busy:" + (S().isBusy ? "True" : "False") +
           " Version:" + std::to_string(S().lastDataVersionWritten);
}

// Sends the chosen records in one call and makes the sent copies the new baselines once the
// backend confirms them. Returns none on success, but also when a manager is missing, nothing
// changed or a log-out came between, so none does not prove that data was stored.
Engine::Task<StepError> PlayFabSaveData::Upload(bool app, bool story, bool force) {
    AppSaveFileManager* appManager = AppManager();
    SaveFileManager* storyManager = StoryManager();
    if ((app && !appManager) || (story && !storyManager))
        co_return std::nullopt;
    Logger::Log(DebugSaveStatus());
    // The play time is brought up to date before the record is compared and copied, so the copy
    // sent carries the current total.
    if (app)
        appManager->UpdateTotalTimePlayed();
    const bool appChanged =
        app && (!S().lastGlobalDataWritten ||
                !S().lastGlobalDataWritten->Compare(appManager->SaveData(), MireloDataSource::Playfab));
    const bool storyChanged =
        story && (!S().lastStoryDataWritten ||
                  !S().lastStoryDataWritten->Compare(storyManager->GetCurrentSaveData(), MireloDataSource::Playfab));
    // One changed record is enough to send every record asked for: with app and story both
    // requested and only the story changed, both still go up. An unchanged, unforced save still
    // runs the waiting after-save action.
    if (!appChanged && !storyChanged && !force) {
        SignalAfterSaveActions(PostSaveState::NoSave);
        co_return std::nullopt;
    }

    const auto now = Runtime::DateTime::UtcNow();
    PlayFab::ClientModels::UpdateUserDataRequest request;
    std::optional<AppSaveFileData> sentApp;
    std::optional<StorySaveFile> sentStory;
    if (app) {
        // A copy is sent because play can alter the live record while the call is awaited. The
        // save date is stamped on that copy only.
        sentApp = appManager->SaveData();
        sentApp->mSaveDate = now;
        auto text = Serializer::Serialize(*sentApp, false);
        if (!text)
            co_return PlayFabCustomErrors::Make("The app record could not be written");
        request.Data[AppDataKey] = std::move(*text);
        S().pendingGlobal = true;
    }
    if (story) {
        sentStory = storyManager->GetCurrentSaveData();
        sentStory->mSaveDate = now;
        auto text = StorySaveJson::Serialize(*sentStory);
        if (!text)
            co_return PlayFabCustomErrors::Make("The story record could not be written");
        request.Data[StoryDataKey] = std::move(*text);
        S().pendingStory = true;
    }

    // Taken before the coroutine suspends, to be compared with the live value after it resumes.
    const std::uint64_t generation = S().generation;
    S().isBusy = true;
    auto call = PlayFabTasks::UpdateUserData(request, 0, 0);
    const auto result = co_await call;
    // Cleared before the generation check because LogOut leaves this flag alone. Returning first
    // would leave it true for the next session, and ProcessRequests would never start another
    // upload.
    S().isBusy = false;
    // A log-out came between: what was sent belongs to a session that is gone.
    if (generation != S().generation)
        co_return std::nullopt;
    // A failed call leaves the baselines as they were, so the next comparison still sees the
    // unsent changes.
    if (result.IsError()) {
        Logger::LogError(std::string(UploadName(app, story)) + " - Result - ERROR" +
                         result.error->GenerateErrorReport());
        SignalAfterSaveActions(PostSaveState::Error);
        co_return *result.error;
    }
    const auto confirmedAt = Runtime::DateTime::UtcNow();
    // The sent copy becomes the baseline, not the live record: a change made during the call still
    // differs from it and goes up with the next save. A record that was not part of this upload
    // keeps its old baseline.
    if (sentApp) {
        S().lastGlobalDataWritten = std::move(sentApp);
        S().lastGlobalDataWrittenTimeStamp = confirmedAt;
        S().pendingGlobal = false;
    }
    if (sentStory) {
        S().lastStoryDataWritten = std::move(sentStory);
        S().lastStoryDataWrittenTimeStamp = confirmedAt;
        S().pendingStory = false;
    }
    S().lastDataVersionWritten = result.result.DataVersion;
    SignalAfterSaveActions(PostSaveState::OK);
    co_return std::nullopt;
}

void PlayFabSaveData::ProcessRequests() {
    State& s = S();
    if (s.requestedAppSave == RequestType::None && s.requestedStorySave == RequestType::None)
        return;
    // One upload at a time; what is asked meanwhile waits for it and goes up in one follow-up.
    if (s.uploading || s.isBusy)
        return;
    const bool app = s.requestedAppSave != RequestType::None;
    const bool story = s.requestedStorySave != RequestType::None;
    // Upload takes a single force flag, so a forced app request together with a normal story
    // request forces both.
    const bool force = s.requestedAppSave == RequestType::Forced || s.requestedStorySave == RequestType::Forced;
    // The slots are emptied before the upload starts, so a request raised while it runs marks them
    // afresh and is not lost.
    s.requestedAppSave = RequestType::None;
    s.requestedStorySave = RequestType::None;
    PlayFabTasks::Forget(RunUploads(app, story, force));
}

Engine::Task<void> PlayFabSaveData::RunUploads(bool app, bool story, bool force) {
    const std::uint64_t generation = S().generation;
    const std::string owner = S().owner;
    S().uploading = true;
    // Each try calls Upload anew and so sends the records as they are at that moment. The captures
    // live in the closure, not in the coroutine's frame, so step stays a local that outlives the
    // awaited loop.
    PlayFabHelpers::Step step = [generation, owner, app, story, force]() -> Engine::Task<StepError> {
        // A retry after a log-out or for another player is dropped unsent.
        if (generation != S().generation || !S().canProcessSaveRequest || PlayFabManager::PlayFabId != owner)
            co_return std::nullopt;
        auto upload = Upload(app, story, force);
        StepError error = co_await upload;
        if (error && IsSessionError(*error)) {
            // The session ran out under the upload: log in again; the login's load finds the
            // unconfirmed changes and uploads them.
            Logger::LogWarning(std::string(UploadName(app, story)) + " - the session ended; logging in again");
            AppServices::Login()->LogOut();
            auto login = AppServices::Login()->InitiateLoginFlow(nullptr, true);
            (void)co_await login;
            co_return std::nullopt;
        }
        co_return error;
    };
    auto loop = PlayFabHelpers::TryUntil(step, std::nullopt, true);
    (void)co_await loop;
    // After a log-out the flag belongs to the next session, which may already have its own loop
    // running. Clearing it here would let a second upload start beside that one.
    if (generation == S().generation)
        S().uploading = false;
}

// Checks presence only: a record that holds text but cannot be parsed still passes.
bool PlayFabSaveData::ValidInitialLoadDataResult(const PlayFab::ClientModels::GetUserDataResult& result) {
    return !IsAbsent(result.Data, AppDataKey) && !IsAbsent(result.Data, StoryDataKey);
}

// Fetches both records, then either keeps the live ones or replaces them, uploads if something is
// missing or unconfirmed, and finally opens the gate and runs the post-load hook. Each error
// return comes before the gate opens, so requests are still refused after a failed load.
Engine::Task<StepError> PlayFabSaveData::LoadInitialSaveData() {
    Init();
    PlayFab::ClientModels::GetUserDataRequest request;
    request.Keys = {AppDataKey, StoryDataKey};
    auto call = PlayFabTasks::GetUserData(request, 0, 0);
    const auto result = co_await call;
    if (result.IsError()) {
        Logger::LogError("LoadInitialSaveData() - Data Request failed");
        co_return *result.error;
    }
    AppSaveFileManager* appManager = AppManager();
    SaveFileManager* storyManager = StoryManager();
    if (!appManager || !storyManager) {
        Logger::LogError("LoadInitialSaveData() - no save managers to load into");
        co_return PlayFabCustomErrors::Make("No save managers");
    }
    const std::string player = PlayFabManager::PlayFabId;
    const auto& data = result.result.Data;

    // LogOut stores an empty name when nothing was left over, so the empty test keeps an empty
    // player id from matching it. The mark is cleared next and so serves one load.
    const bool keepLive = !S().unconfirmedOwner.empty() && S().unconfirmedOwner == player;
    S().unconfirmedOwner.clear();
    bool upload = keepLive;
    if (keepLive) {
        Logger::LogWarning("LoadInitialSaveData() - keeping this player's changes the backend has not confirmed");
        // The fetched values are ignored on this path. Without baselines both live records count
        // as changed until the forced upload below confirms them.
        S().lastGlobalDataWritten.reset();
        S().lastStoryDataWritten.reset();
    } else {
        const bool appAbsent = IsAbsent(data, AppDataKey);
        const bool storyAbsent = IsAbsent(data, StoryDataKey);
        std::optional<AppSaveFileData> app;
        std::optional<StorySaveFile> story;
        // A thrown parse error and an empty result both leave the optional empty, so the checks
        // below handle them alike.
        try {
            if (!appAbsent)
                app = Serializer::Deserialize<AppSaveFileData>(*data.at(AppDataKey).Value);
            if (!storyAbsent)
                story = StorySaveJson::Deserialize(*data.at(StoryDataKey).Value);
        } catch (const JsonParseError& e) {
            Logger::LogError(std::string("LoadInitialSaveData() - a stored record is not JSON: ") + e.what());
        }
        // Never overwritten: the player may still get it back with a fixed client.
        if (!appAbsent && !app) {
            Logger::LogError("LoadInitialSaveData() - the stored app record cannot be read; it is left as it is");
            co_return UnreadableRecordError(AppDataKey);
        }
        if (!storyAbsent && !story) {
            Logger::LogError("LoadInitialSaveData() - the stored story record cannot be read; it is left as it is");
            co_return UnreadableRecordError(StoryDataKey);
        }
        // Both records are checked before either manager is touched, so a story that is too new
        // cannot leave a freshly replaced app record beside the old story.
        if ((app && app->IsNewerThanClient()) || (story && story->IsNewerThanClient()))
            co_return PlayFabCustomErrors::SaveDataVersionTooHighError();
        if (story)
            storyManager->SetData(*story, MireloDataSource::Playfab);
        else
            storyManager->InitializeEmptySaveFile();
        if (app)
            appManager->SetData(std::move(*app), MireloDataSource::Playfab);
        else
            appManager->InitializeEmptySaveFile();
        const auto now = Runtime::DateTime::UtcNow();
        S().lastGlobalDataWritten.reset();
        S().lastStoryDataWritten.reset();
        // The baseline is read back from the manager after loading. An absent record gets none:
        // with the app stored and the story absent, only the app has a baseline, and upload
        // becomes true.
        if (!appAbsent)
            S().lastGlobalDataWritten = appManager->SaveData();
        if (!storyAbsent)
            S().lastStoryDataWritten = storyManager->GetCurrentSaveData();
        S().lastGlobalDataWrittenTimeStamp = now;
        S().lastStoryDataWrittenTimeStamp = now;
        upload = appAbsent || storyAbsent;
    }
    // From here on LogOut can name this player as the owner of unconfirmed changes, and RunUploads
    // can tell a change of player.
    S().owner = player;
    S().lastDataVersionWritten = result.result.DataVersion;
    if (upload) {
        PlayFabHelpers::Step step = [] { return Upload(true, true, true); };
        auto loop = PlayFabHelpers::TryUntil(step, std::nullopt, true);
        const StepError error = co_await loop;
        if (error) {
            Logger::LogError("LoadInitialSaveData() - Save Error. Unable to create data");
            co_return error;
        }
    }
    // Opened before the hook runs, because save requests raised by the hook would otherwise be
    // dropped.
    S().canProcessSaveRequest = true;
    if (S().postLoad)
        S().postLoad();
    co_return std::nullopt;
}

void PlayFabSaveData::EnabledKeyUpdater(bool enabled) { KeyUpdater::SetUpdating(enabled); }

bool PlayFabSaveData::IsInitialized() { return S().canProcessSaveRequest; }

// The first flag also covers direct Save calls; the second also covers the time between two tries,
// when no call is in flight.
bool PlayFabSaveData::IsBusy() { return S().isBusy || S().uploading; }

void PlayFabSaveData::LogOut() {
    State& s = S();
    // Must come first, since the comparison needs the slots and baselines cleared below. If no
    // load has succeeded since the last log-out, the earlier mark is left standing. The live
    // records are not touched, which lets the same player's next load keep them.
    if (s.canProcessSaveRequest)
        s.unconfirmedOwner = HasUnconfirmedChanges() ? s.owner : std::string();
    ++s.generation;
    s.canProcessSaveRequest = false;
    s.requestedAppSave = RequestType::None;
    s.requestedStorySave = RequestType::None;
    // The old RunUploads will not clear this once the generation differs, so it is done here.
    // isBusy stays as it is, because a call in flight clears it on return.
    s.uploading = false;
    s.lastStoryDataWritten.reset();
    s.lastGlobalDataWritten.reset();
    s.pendingStory = false;
    s.pendingGlobal = false;
    s.lastStoryDataWrittenTimeStamp = Runtime::DateTime::MinValue;
    s.lastGlobalDataWrittenTimeStamp = Runtime::DateTime::MinValue;
    s.lastDataVersionWritten = 4294967295u;
    s.afterSaveAction = nullptr;
    s.owner.clear();
    EnabledKeyUpdater(false);
}

} // namespace Talvorin
