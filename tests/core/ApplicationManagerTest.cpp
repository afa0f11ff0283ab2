/*
 * Boots the application on a headless harness with scripted services and checks the start-up
 * order, scene changes, the title screen's login loop, pausing and quitting, and input blocking.
 * SetUp places the fakes in AppServices, and Boot then runs Init, which creates the
 * ApplicationManager that most tests work on. The fakes write to one shared Record, so calls from
 * different services can be compared as a single sequence. Time moves only when a test steps
 * frames or runs until a condition holds, which is why many checks come in pairs around a
 * StepFrames call.
 */
#include "CoreTestSupport.h"

#include "core/app/ApplicationManager.h"
#include "core/app/Init.h"
#include "core/app/InputBlocker.h"
#include "core/app/LoadingScreen.h"
#include "core/app/TitleScreenView.h"
#include "core/app/Updater.h"
#include "core/bundles/AssetBundleConst.h"
#include "core/bundles/AssetBundleInstaller.h"
#include "core/bundles/AssetBundleMan.h"
#include "core/bundles/AssetBundleManifestPlus.h"
#include "core/localization/LocalizationManager.h"
#include "core/seams/AppServices.h"
#include "core/seams/IActiveScreen.h"
#include "core/seams/IAppManagers.h"
#include "core/seams/ILoginFlow.h"
#include "core/seams/IStartupServices.h"

#include "core/seams/PlayFabCustomErrors.h"
#include "tests/harness/HeadlessApp.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Tasks.h"
#include "engine/core/Time.h"
#include "engine/io/AssetBundle.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/TextAssets.h"
#include "engine/ui/TextLabel.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <stdexcept>

namespace Talvorin {
namespace {

// The two vectors grow together, so entry i of managerSet tells whether the manager existed during
// call i.
struct Record {
    std::vector<std::string> calls;
    std::vector<bool> managerSet; // ApplicationManager::Instance() at each call
    void Note(std::string call) {
        calls.push_back(std::move(call));
        managerSet.push_back(ApplicationManager::Instance() != nullptr);
    }
};

// Notes each call together with the name of its host object, so the order test also proves that
// every service was attached to the right object.
class RecordingStartup final : public IStartupServices {
public:
    explicit RecordingStartup(Record& r) : record(r) {}
    void StartGamesPlatform() override { record.Note("games"); }
    void AttachServerTimer(Engine::GameObject& host) override { record.Note("timer " + host.name()); }
    void SetBackendRoutineHost(Engine::GameObject& host) override { record.Note("backend " + host.name()); }
    void AttachNotificationManager(Engine::GameObject& host) override { record.Note("notifications " + host.name()); }
    void AttachFacebookManager(Engine::GameObject& host) override { record.Note("facebook " + host.name()); }
    void AttachAppsFlyerManager(Engine::GameObject& host) override { record.Note("appsflyer " + host.name()); }
    std::unique_ptr<IAnalyticsService> CreateAnalyticsService() override {
        record.Note("analytics");
        // There is no sink to offer here, and start-up has to go on regardless: the order test
        // expects "ads" after "analytics".
        return nullptr;
    }
    void StartAdService() override { record.Note("ads"); }
    void SetAdServicePaused(bool paused) override { record.Note(paused ? "ads paused" : "ads resumed"); }
    void ClearLocalNotifications() override { record.Note("clear notifications"); }
    Record& record;
};

// Plays the save, sound and notification side of the application. The flag cloudLoaded is its
// answer to whether saving is possible yet, and the pause tests switch it.
class RecordingManagers final : public IAppManagers {
public:
    explicit RecordingManagers(Record& r) : record(r) {}
    void CreateSaveAndDailyManagers() override { record.Note("managers"); }
    void SetupSound() override { record.Note("sound"); }
    // Counted and kept out of the record, because it runs once per frame and would bury the calls
    // whose order matters.
    void UpdateKeys() override { ++keyUpdates; }
    bool ExportSessionFile() override {
        record.Note("session file");
        return true;
    }
    bool CanProcessSaveRequest() override { return cloudLoaded; }
    void ScheduleNotifications() override { record.Note("schedule"); }
    Record& record;
    bool cloudLoaded = false;
    int keyUpdates = 0;
};

// A login sequence that answers from a script, one outcome per attempt.
PlayFab::PlayFabError ClientError(std::string_view message) {
    PlayFab::PlayFabError error;
    // The same code is used for every scripted error, so the message is what tells them apart.
    error.Error = static_cast<PlayFab::PlayFabErrorCode>(-1);
    error.ErrorMessage = std::string(message);
    return error;
}

class ScriptedLogin final : public ILoginFlow {
public:
    // Fail and SceneChanged both return an error, but the title screen retries after the first and
    // stops after the second.
    enum class Outcome { Fail, Throw, SceneChanged, Succeed };
    std::vector<Outcome> script;
    int logOuts = 0;
    int attempts = 0;
    void LogOut() override { ++logOuts; }
    Engine::Task<std::optional<PlayFab::PlayFabError>> InitiateLoginFlow(std::function<void(float)> report,
                                                                         bool) override {
        // Attempts past the end of the script succeed, so an empty script logs in at the first try
        // and a list of three failures leads to success at the fourth.
        Outcome outcome = attempts < static_cast<int>(script.size()) ? script[attempts] : Outcome::Succeed;
        // Counted before the outcome is played, so an attempt that throws is included.
        ++attempts;
        // The reported progress grows with the attempts, for example 0.3 at the third, which lets
        // a test recognise the latest report.
        if (report)
            report(0.1f * attempts);
        switch (outcome) {
        case Outcome::Fail: return Engine::FromResult(std::optional<PlayFab::PlayFabError>(ClientError("Timeout")));
        // Thrown from the call itself before any task exists, so the caller must guard the call as
        // well as the returned error.
        case Outcome::Throw: throw std::runtime_error("login step broke");
        case Outcome::SceneChanged:
            return Engine::FromResult(
                std::optional<PlayFab::PlayFabError>(ClientError(PlayFabCustomErrors::SceneChangedMessage)));
        case Outcome::Succeed: break;
        }
        return Engine::FromResult(std::optional<PlayFab::PlayFabError>());
    }
    bool IsSceneChangedError(const PlayFab::PlayFabError& error) override {
        return error.ErrorMessage == PlayFabCustomErrors::SceneChangedMessage;
    }
};

class ShutdownScreen : public Engine::Cloneable<ShutdownScreen>, public IActiveScreen {
public:
    void Shutdown() override { ++shutdowns; }
    // Static, since the component belongs to a scene that is unloaded during the test and the
    // count must remain readable. SetUp sets it back to 0.
    static inline int shutdowns = 0;
};

// The member order matters: record is built before managers, which keeps a reference to it.
class ApplicationManagerTest : public ::testing::Test {
protected:
    Testing::HeadlessApp app;
    Record record;
    std::shared_ptr<RecordingManagers> managers = std::make_shared<RecordingManagers>(record);
    std::shared_ptr<ScriptedLogin> login = std::make_shared<ScriptedLogin>();

    void SetUp() override {
        // The bundles and the fakes must be in place before Boot, because Init already uses them.
        CoreTest::UseShippedBundles();
        AppServices::Startup().Set(std::make_shared<RecordingStartup>(record));
        AppServices::Managers().Set(managers);
        AppServices::Login().Set(login);
        ShutdownScreen::shutdowns = 0;
    }

    ApplicationManager& Boot() {
        EXPECT_TRUE(Init::Initialize());
        return *ApplicationManager::Instance();
    }

    // Valid only after Boot, as it goes through the manager instance.
    Engine::GameObject& Overlay() { return ApplicationManager::Instance()->loadingScreenUI->gameObject(); }
};

TEST_F(ApplicationManagerTest, BootstrapCreatesThePersistentObjectsInOrder) {
    Boot();
    std::vector<std::string> names;
    for (auto* root : Engine::SceneManager::PersistentScene().GetRootGameObjects())
        names.push_back(root->name());
    // The root objects are listed in the order they were created, so this is also the order of the
    // start-up steps.
    EXPECT_EQ(names, (std::vector<std::string>{"@AssetBundles", "@ServerTimer", "@PlayFabManager",
                                               "@NotificationManager", "@FacebookManager", "@AppsFlyerManager",
                                               "@applicationmanager", "@keyupdater"}));
    EXPECT_EQ(record.calls,
              (std::vector<std::string>{"games", "timer @ServerTimer", "backend @PlayFabManager",
                                        "notifications @NotificationManager", "facebook @FacebookManager",
                                        "appsflyer @AppsFlyerManager", "managers", "sound", "analytics", "ads"}));
    // Steps 1 to 7 run before the manager exists; its creation step runs inside step 8.
    EXPECT_EQ(record.managerSet, (std::vector<bool>{false, false, false, false, false, false, true, true, true, true}));
    EXPECT_NE(LocalizationManager::Instance(), nullptr);
    EXPECT_EQ(Engine::Application::TargetFrameRate(), 60);
}

TEST_F(ApplicationManagerTest, KeyUpdaterStartsSwitchedOff) {
    Boot();
    auto* updater = Engine::GameObject::Find("@keyupdater")->GetComponent<Updater>();
    // Three frames leave the count at 0 while the updater is off. After it is enabled, the next
    // three frames add exactly one call each.
    app.StepFrames(3);
    EXPECT_EQ(managers->keyUpdates, 0);
    updater->SetEnabled(true);
    app.StepFrames(3);
    EXPECT_EQ(managers->keyUpdates, 3);
}

TEST_F(ApplicationManagerTest, LoadSceneGoesThroughLoadingAndHidesTheOverlayOneFrameAfterTheTarget) {
    auto& manager = Boot();
    // This outcome ends the title's login loop. A successful login would open the main menu by
    // itself and mix with the load under test.
    login->script = {ScriptedLogin::Outcome::SceneChanged};
    Engine::SceneManager::LoadScene("title");
    app.StepFrames(3); // past the title's own overlay hide

    auto* screenObject = Engine::GameObject::Create("Root");
    auto& screen = screenObject->AddComponent<ShutdownScreen>();
    manager.SetActiveSceneManager(&screen);

    struct Loaded {
        std::string name;
        int frame;
    };
    std::vector<Loaded> loads;
    // Subscribed after the title has loaded, so the list holds just the loads caused by the call
    // below.
    Engine::SceneManager::sceneLoaded().Subscribe([&](Engine::Scene& scene) {
        loads.push_back({scene.name(), Engine::Time::FrameCount()});
    });

    // These effects are immediate, before any frame is stepped: the old screen is shut down once,
    // the pointer to it is cleared and the overlay covers the change.
    manager.LoadScene("mainmenu");
    EXPECT_EQ(ShutdownScreen::shutdowns, 1);
    EXPECT_EQ(manager.ActiveSceneManager(), nullptr);
    EXPECT_TRUE(Overlay().activeSelf());

    std::vector<std::pair<int, bool>> overlayAtEnd;
    ASSERT_TRUE(app.RunUntil(
        [&] {
            // Takes a sample of the overlay each time the predicate runs, so the whole history can
            // be checked afterwards and not just the final state.
            overlayAtEnd.emplace_back(Engine::Time::FrameCount(), Overlay().activeSelf());
            return !Overlay().activeSelf() && !loads.empty() && loads.back().name == "mainmenu";
        },
        30));
    ASSERT_EQ(loads.size(), 2u);
    EXPECT_EQ(loads[0].name, "loading");
    EXPECT_EQ(loads[1].name, "mainmenu");
    EXPECT_GT(loads[1].frame, loads[0].frame);
    for (const auto& [frame, active] : overlayAtEnd)
        EXPECT_EQ(active, frame <= loads[1].frame) << "frame " << frame;
    // If the main menu loads in frame 12, the overlay is still up in frame 12 and must be gone in
    // frame 13.
    EXPECT_EQ(overlayAtEnd.back().first, loads[1].frame + 1);
    EXPECT_EQ(Engine::SceneManager::ActiveSceneName(), "mainmenu");
}

TEST_F(ApplicationManagerTest, DirectLoadOfTitleHidesTheOverlayAndLoadingNeverDoes) {
    Boot();
    // Switched on by hand, as a direct load through SceneManager does not pass through the
    // manager's own LoadScene.
    Overlay().SetActive(true);
    Engine::SceneManager::LoadScene("loading");
    app.StepFrames(5);
    EXPECT_TRUE(Overlay().activeSelf());
    login->script = {ScriptedLogin::Outcome::SceneChanged};
    Engine::SceneManager::LoadScene("title");
    // The first frame loads the title with the overlay still showing, and the second one hides it.
    app.StepFrames(1);
    EXPECT_TRUE(Overlay().activeSelf());
    app.StepFrames(1);
    EXPECT_FALSE(Overlay().activeSelf());
}

TEST_F(ApplicationManagerTest, TitleRetriesFailuresAndFaultsUntilLoggedInThenOpensTheMainMenu) {
    Boot();
    // Fail, throw, fail and then the default success make four attempts, each preceded by a log
    // out. The thrown error is logged once and treated like any other failure.
    login->script = {ScriptedLogin::Outcome::Fail, ScriptedLogin::Outcome::Throw, ScriptedLogin::Outcome::Fail};
    Engine::SceneManager::LoadScene("title");
    ASSERT_TRUE(app.RunUntil([] { return Engine::SceneManager::ActiveSceneName() == "mainmenu"; }, 200));
    EXPECT_EQ(login->attempts, 4);
    EXPECT_EQ(login->logOuts, 4);
    EXPECT_EQ(app.Logs().Count("login step broke"), 1);
}

// A shipped bundle that is damaged and cannot be fetched again holds the title screen with its
// notice; the retry that gets it opens the main menu with the bundle's texts.
TEST_F(ApplicationManagerTest, TitleWaitsWithARetryUntilDamagedShippedContentIsHad) {
    const auto manifest = *AssetBundleManifestPlus::Read(AssetBundleConst::kDefaultManifest(), "built-in");
    const auto core = *manifest.GetAssetBundleManifestData("core");
    // Cuts the file to 1000 bytes in a private copy, leaving the build's own bundle alone. It has
    // to happen before Boot, which loads the shipped bundles.
    std::filesystem::resize_file(CoreTest::UseShippedCopy(app.DataPath() + "/shipped", core.FileName()), 1000);
    auto content = std::make_shared<CoreTest::ServedContent>();
    // Makes the backend refuse this one bundle, so fetching it again cannot succeed yet.
    content->failKey = core.FileName();
    AssetBundleMan::ContentBackend().Set(content);
    Boot();
    Engine::SceneManager::LoadScene("title");
    ASSERT_TRUE(app.RunUntil([&] { return app.Logs().Contains("reports damaged content"); }, 200));
    // Further frames show that the title stays put and does not slip into the main menu after the
    // error.
    app.StepFrames(30);
    auto* view = Engine::GameObject::FindObjectOfType<TitleScreenView>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(Engine::SceneManager::ActiveSceneName(), "title");
    EXPECT_TRUE(view->damagedNotice->gameObject().activeInHierarchy());
    EXPECT_EQ(view->damagedNotice->text(), TitleScreenView::kDamagedContentText); // the sheets went with core

    // The file has to be on offer before the button is pressed, since the press starts the new
    // fetch.
    content->failKey.clear();
    content->ServeFromBuild("android/" + manifest.Hash() + "/" + core.FileName());
    view->retryButton->Press();
    // Waits in real time because the bundle now comes through an actual download.
    ASSERT_TRUE(app.RunUntilRealtime([] { return Engine::SceneManager::ActiveSceneName() == "mainmenu"; }, 2000));
    EXPECT_TRUE(AssetBundleMan::LoadedBundles().count("core"));
    EXPECT_EQ(ApplicationManager::Instance()->Localization()->GetText("app.ok"), "OK");
}

TEST_F(ApplicationManagerTest, TitleStopsOnSceneChangedAndSkipsOneLogOut) {
    Boot();
    login->script = {ScriptedLogin::Outcome::SceneChanged};
    // The request covers one log out. The title uses it up, which is why the flag reads false
    // again afterwards.
    TitleScreenView::SkipLogOut();
    Engine::SceneManager::LoadScene("title");
    // Twenty frames would leave room for further attempts, so a count of 1 means the loop has
    // stopped.
    app.StepFrames(20);
    EXPECT_EQ(login->attempts, 1);
    EXPECT_EQ(login->logOuts, 0);
    EXPECT_FALSE(TitleScreenView::SkipLogOutRequested());
    EXPECT_EQ(Engine::SceneManager::ActiveSceneName(), "title");
}

TEST_F(ApplicationManagerTest, TitleKeepsFailingLoginOnTheTitleWithTheLatestProgress) {
    Boot();
    // Far more failures than the six frames below should use, so the default success is not
    // reached.
    login->script = std::vector<ScriptedLogin::Outcome>(50, ScriptedLogin::Outcome::Fail);
    Engine::SceneManager::LoadScene("title");
    app.StepFrames(6);
    auto* view = Engine::GameObject::FindObjectOfType<TitleScreenView>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(Engine::SceneManager::ActiveSceneName(), "title");
    EXPECT_NEAR(view->Progress(), std::min(1.0f, 0.1f * login->attempts), 1e-5);
}

TEST_F(ApplicationManagerTest, PauseWritesTheSessionAndSchedulesOnlyAfterTheCloudLoad) {
    Boot();
    // Drops the start-up calls so that the comparison sees just the pause.
    record.calls.clear();
    app.Pause();
    // With cloudLoaded still false, the session is written but no notifications are scheduled.
    EXPECT_EQ(record.calls, (std::vector<std::string>{"ads paused", "session file"}));
    record.calls.clear();
    app.Resume();
    EXPECT_EQ(record.calls, (std::vector<std::string>{"ads resumed", "clear notifications"}));
    managers->cloudLoaded = true;
    record.calls.clear();
    // Quitting runs the same steps as a pause. Now that cloudLoaded is true, "schedule" follows
    // the session file.
    ApplicationManager::Instance()->Quit();
    app.StepFrames(1);
    EXPECT_EQ(record.calls, (std::vector<std::string>{"ads paused", "session file", "schedule"}));
}

TEST_F(ApplicationManagerTest, QuitAfterThePauseHandlingWritesTheSessionOnce) {
    Boot();
    managers->cloudLoaded = true;
    record.calls.clear();
    // What the leave confirmation does.
    ApplicationManager::Instance()->OnApplicationPause(true);
    // The pause has already been handled, so quitting must not add a second round of calls to the
    // three expected below.
    ApplicationManager::Instance()->Quit();
    app.StepFrames(1);
    EXPECT_EQ(record.calls, (std::vector<std::string>{"ads paused", "session file", "schedule"}));
}

TEST_F(ApplicationManagerTest, SceneQueriesAndVersion) {
    auto& manager = Boot();
    Engine::SceneManager::LoadScene("title");
    app.StepFrames(1);
    // The scene is matched by its path without the leading folder and the extension, and letter
    // case counts.
    EXPECT_TRUE(manager.IsCurrentScene("Scenes/title"));
    EXPECT_FALSE(manager.IsCurrentScene("Assets/Scenes/title.scene"));
    EXPECT_FALSE(manager.IsCurrentScene("scenes/Title"));
    EXPECT_EQ(manager.GetVersion(), "v.2.42(11452)");
}

TEST_F(ApplicationManagerTest, InstallingMiscSwapsTheTitleSheetAndTheRouteCatalogue) {
    auto& manager = Boot();
    auto* localization = LocalizationManager::Instance();
    ASSERT_NE(localization, nullptr);
    SheetData empty;
    empty.database = DataBase::Titles;
    empty.jsonFile = "{}";
    empty.sheetName = "Titles";
    // Replaces the titles with an empty sheet. A missing text then reads as "::" plus its key, so
    // finding "Book I" later can come only from the install.
    localization->UpdateSheet(empty);
    ASSERT_EQ(localization->GetText("prologue.book01.title", DataBase::Titles), "::prologue.book01.title");
    int changes = 0;
    manager.RouteDataChanged().Subscribe([&] { ++changes; });

    const auto* misc = AssetBundleMan::Manifest().GetAssetBundleManifestData("misc");
    auto bundle = Engine::AssetBundle::LoadFromFile(AssetBundleMan::GetStreamingPath(misc->FileName()));
    ASSERT_TRUE(bundle.ok());
    AssetBundleInstaller::Install(bundle.value(), false);
    EXPECT_EQ(localization->GetText("prologue.book01.title", DataBase::Titles), "Book I");
    ASSERT_TRUE(manager.RouteData());
    EXPECT_FALSE(manager.RouteData()->text.empty());
    // Installing one bundle announces the route data once, not once per asset.
    EXPECT_EQ(changes, 1);
}

TEST_F(ApplicationManagerTest, RichTextFindsBundleFontsByName) {
    Boot();
    EXPECT_TRUE(Engine::TextAssets::FindFont("DejaVuSans-Bold"));
}

TEST_F(ApplicationManagerTest, InputBlockerTokens) {
    auto* object = Engine::GameObject::Create("Input");
    auto& system = object->AddComponent<Engine::EventSystem>();
    auto& blocker = object->AddComponent<InputBlocker>();
    blocker.eventSystem = &system;

    // Both tokens block at the same time, so releasing the first must leave the event system off
    // until the second is released too.
    int a = blocker.RequestBlockInput();
    int b = blocker.RequestBlockInput();
    blocker.RequestUnblockInput(a);
    EXPECT_FALSE(system.enabled());
    // A token that was not handed out is ignored and does not release the block held by the other
    // one.
    blocker.RequestUnblockInput(12345);
    EXPECT_FALSE(system.enabled());
    // Enables input in spite of the open request, and the matching PopEnable brings the block
    // back.
    blocker.PushEnable();
    EXPECT_TRUE(system.enabled());
    blocker.PopEnable();
    EXPECT_FALSE(system.enabled());
    blocker.RequestUnblockInput(b);
    EXPECT_TRUE(system.enabled());
    EXPECT_FALSE(blocker.AnyBlockRequests());

    // Starting at INT_MAX - 1, that value is still handed out and the next token is 0. The counter
    // wraps before it could overflow.
    blocker.SetTokenCounter(INT_MAX - 1);
    EXPECT_EQ(blocker.RequestBlockInput(), INT_MAX - 1);
    EXPECT_EQ(blocker.RequestBlockInput(), 0);
}

} // namespace
} // namespace Talvorin
