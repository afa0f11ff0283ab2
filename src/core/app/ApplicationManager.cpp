/*
 * Runs the application-wide object. Build lays out its template; Awake publishes the instance and
 * reads tuning and localization before the save, daily and sound setup. LoadScene shuts down the
 * active screen, shows the overlay and passes through the loading scene, and the scene-loaded
 * event later hides the overlay. Pausing and quitting both export the session record, with two
 * flags that keep Quit from repeating work already done. The instance, the tooltip provider and
 * the debug registry sit in a file-level holder, outside the object.
 */
#include "core/app/ApplicationManager.h"
#include "core/seams/NullStoryFlow.h"
#include "core/seams/NullTooltipMan.h"

#include "core/app/AssetPaths.h"
#include "core/app/CoreScenes.h"
#include "core/app/CoreTemplates.h"
#include "core/app/InputBlocker.h"
#include "core/app/LoadingScreen.h"
#include "core/app/PlayerPrefConst.h"
#include "core/app/UITemplateKit.h"
#include "core/bundles/AssetBundleMan.h"
#include "core/debug/DebugManager.h"
#include "core/debug/IDebugMenuScreen.h"
#include "core/seams/AppServices.h"
#include "core/seams/IActiveScreen.h"
#include "core/seams/IAppManagers.h"
#include "core/seams/IStartupServices.h"

#include "foundation/Logger.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/ResetRegistry.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

#include "runtime/Format.h"

#include <nlohmann/json.hpp>

namespace Talvorin {

namespace {

// Grouped in one struct so that the reset below can clear all three with a single assignment.
struct Statics {
    Engine::Ref<ApplicationManager> instance;
    ApplicationManager::TooltipManProvider tooltipMan;
    std::shared_ptr<DebugManager> debugMan;
};

class NoStorySceneTypes final : public IStorySceneTypes {
public:
    bool IsSceneType(SceneType, const std::string&) override { return false; }
};

// A function-local static is built on first use, so static initializers in other translation units
// can call this whatever their order.
Statics& S() {
    static Statics statics;
    return statics;
}

const Engine::ResetRegistration kReset{"Talvorin.ApplicationManager", [] { S() = Statics(); }};

// "Assets/Scenes/Main.scene" becomes "Scenes/Main". The extension is cut at the last dot when it
// follows the last slash, so "v1.2/Main" keeps its dot.
std::string StripAssetsAndExtension(std::string path) {
    for (auto at = path.find("Assets/"); at != std::string::npos; at = path.find("Assets/"))
        path.erase(at, 7);
    auto slash = path.find_last_of('/');
    auto dot = path.find_last_of('.');
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash))
        path.erase(dot);
    return path;
}

// A toggle that was never stored counts as on, because the default is 1.
bool Toggle(std::string_view key) { return Engine::PlayerPrefs::GetInt(key, 1) != 0; }

} // namespace

// Copies the fields authored on the template and no run state: tuning, route data, active screen,
// the route event, the subscription token and the flags start fresh, so the copy makes its own
// subscription in OnEnable.
ApplicationManager::ApplicationManager(const ApplicationManager& other)
    : Engine::Cloneable<ApplicationManager>(other), IApplicationToggles(other), versionData(other.versionData),
      loadingScreenUI(other.loadingScreenUI), gameOverlayUI(other.gameOverlayUI), debugMenuUI(other.debugMenuUI),
      dialogParent(other.dialogParent), localizationManager(other.localizationManager) {}

ApplicationManager::~ApplicationManager() = default;

ApplicationManager* ApplicationManager::Instance() { return S().instance.Get(); }

IAppManagers& ApplicationManager::Managers() const { return *AppServices::Managers(); }

void ApplicationManager::Awake() {
    // Published before Init, so code that Init calls can already reach this object through
    // Instance().
    S().instance = this;
    Init();
}

void ApplicationManager::Init() {
    ReadContentData();
    // The achievement service starts with an empty list; its owner (live operations) keeps it.
    if (debugMenuUI)
        debugMenuUI->SetActive(false);
    Managers().CreateSaveAndDailyManagers();
    Managers().SetupSound();
}

void ApplicationManager::ReloadContentData() {
    // The settings are replaced first, so that the Setup call inside ReadContentData runs with the
    // newly read sheets.
    if (localizationManager)
        localizationManager->localizationSettings = LoadLocalizationSettings();
    ReadContentData();
}

void ApplicationManager::ReadContentData() {
    // The tuning is the template's data asset: there before the managers that read it. A new
    // reading replaces the values in place, where the managers already look.
    std::optional<AppTuningData> tuning;
    if (auto asset = AssetBundleMan::LoadAsset<TextAsset>(kAppTuningPath))
        tuning = AppTuningData::FromJson(asset->text);
    // A failed read keeps the values of an earlier one; the struct's defaults are used when there
    // is nothing to keep. Either way appData holds a value from here on.
    if (tuning)
        appData = std::move(*tuning);
    else if (!appData)
        appData = AppTuningData();
    if (!tuning)
        Logger::LogError(std::string("The tuning asset could not be read: ") + kAppTuningPath);
    if (localizationManager)
        localizationManager->Setup();
    else
        Logger::LogError("The application manager has no localization manager");
}

LocalizationSettings ApplicationManager::LoadLocalizationSettings() {
    LocalizationSettings result;
    auto settings = AssetBundleMan::LoadAsset<TextAsset>(kLocalizationSettingsPath);
    if (!settings) {
        Logger::LogError(std::string("The localization settings are missing: ") + kLocalizationSettingsPath);
        return result;
    }
    // With exceptions turned off, malformed text gives a discarded value, which then fails the
    // is_object test.
    auto doc = nlohmann::json::parse(settings->text, nullptr, false);
    if (!doc.is_object() || !doc.contains("sheets") || !doc["sheets"].is_array()) {
        Logger::LogError(std::string("The localization settings could not be read: ") + kLocalizationSettingsPath);
        return result;
    }
    auto& sheets = result.sheets;
    for (const auto& entry : doc["sheets"]) {
        SheetData sheet;
        sheet.sheetName = entry.value("sheetName", std::string());
        sheet.database = static_cast<DataBase>(entry.value("database", 0));
        std::string path;
        if (entry.contains("jsonFile") && entry["jsonFile"].is_object())
            path = entry["jsonFile"].value("mName", std::string());
        // A missing sheet is logged and still appended, without its text, so one bad path does not
        // stop the remaining sheets from loading.
        if (auto text = AssetBundleMan::LoadAsset<TextAsset>(path))
            sheet.jsonFile = text->text;
        else
            Logger::LogError("Localization sheet " + sheet.sheetName + " is missing: " + path);
        sheets.push_back(std::move(sheet));
    }
    return result;
}

void ApplicationManager::OnEnable() {
    // A second subscription would overwrite the token of the first, which could then no longer be
    // removed.
    if (mSubscribed)
        return;
    mSubscribed = true;
    // The handler captures a Ref instead of a bare this, so it can test that the component is
    // still there before calling it.
    Engine::Ref<ApplicationManager> self(this);
    mSceneLoadedToken = Engine::SceneManager::sceneLoaded().Subscribe([self](Engine::Scene& scene) {
        if (self)
            self->OnSceneLoaded(scene);
    });
}

void ApplicationManager::OnDisable() {
    if (!mSubscribed)
        return;
    Engine::SceneManager::sceneLoaded().Unsubscribe(mSceneLoadedToken);
    mSubscribed = false;
}

void ApplicationManager::OnSceneLoaded(Engine::Scene& scene) {
    // The loading scene raises this event too; hiding the overlay for it would uncover the screen
    // before the target scene has arrived.
    if (scene.name() == "loading")
        return;
    // The overlay is passed as a parameter because a coroutine keeps its parameters in its own
    // frame, while a capture would live in this local lambda, which is gone when the routine
    // resumes a frame later.
    auto hide = [](Engine::Ref<LoadingScreen> overlay) -> Engine::Routine {
        co_await Engine::NextFrame{};
        if (overlay)
            overlay->gameObject().SetActive(false);
    };
    StartRoutine(hide(loadingScreenUI));
}

void ApplicationManager::OnApplicationPause(bool paused) {
    AppServices::Startup()->SetAdServicePaused(paused);
    mPauseHandled = paused;
    if (!paused) {
        AppServices::Startup()->ClearLocalNotifications();
        return;
    }
    if (!Managers().ExportSessionFile())
        Logger::LogWarning("The session record could not be written");
    // Scheduling depends on whether a save request can be processed; the export above is attempted
    // in either case.
    if (Managers().CanProcessSaveRequest())
        Managers().ScheduleNotifications();
}

void ApplicationManager::OnApplicationQuit() {
    // Quit has already been through the pause handling and its export. A window closed without
    // Quit goes on to the export below.
    if (mQuitHandled)
        return;
    if (!Managers().ExportSessionFile())
        Logger::LogWarning("The session record could not be written");
}

void ApplicationManager::Quit() {
    // The leave confirmation runs the pause handling itself just before: once is enough.
    if (!mPauseHandled)
        OnApplicationPause(true);
    // Set before the engine is told to quit, so that OnApplicationQuit finds it.
    mQuitHandled = true;
    Engine::Application::Quit(0);
}

void ApplicationManager::OpenDebugMenu() {
    if (!debugMenuUI)
        return;
    debugMenuUI->SetActive(true);
    // The menu is found by interface among the object's components, and it is initialized again on
    // every opening, after the object has been made active.
    for (const auto& component : debugMenuUI->components())
        if (auto* menu = dynamic_cast<IDebugMenuScreen*>(component.get()))
            menu->Initialize();
}

DebugManager* ApplicationManager::DebugMan() { return S().debugMan.get(); }

void ApplicationManager::SetDebugMan(std::shared_ptr<DebugManager> registry) { S().debugMan = std::move(registry); }

void ApplicationManager::CloseDebugMenu() {
    if (debugMenuUI)
        debugMenuUI->SetActive(false);
}

void ApplicationManager::SetRouteData(std::shared_ptr<TextAsset> data) {
    // Stored before the event fires, so subscribers that call RouteData() read the new catalogue.
    routeData = std::move(data);
    mRouteDataChanged.Invoke();
}

std::string ApplicationManager::GetVersion() const {
    // With version 1.4.0 and build 27 the result is "v.1.4.0(27)"; without a version record it is
    // "v.(27)".
    auto info = AppVersion();
    return Runtime::Format("v.{0}({1})", info ? info->version : std::string(), AssetBundleMan::Manifest().build);
}

IActiveScreen* ApplicationManager::ActiveSceneManager() const {
    // Gives null both when no screen is set and when the component does not implement
    // IActiveScreen.
    return dynamic_cast<IActiveScreen*>(mActiveScene.Get());
}

void ApplicationManager::SetActiveSceneManager(Engine::Component* screen) { mActiveScene = screen; }

void ApplicationManager::LoadScene(const std::string& sceneName) {
    if (auto* screen = ActiveSceneManager()) {
        // Cleared before Shutdown, so that a LoadScene call made from inside it would not shut the
        // same screen down again.
        mActiveScene = nullptr;
        screen->Shutdown();
    }
    // Also covers what the branch above leaves: a component that is not an IActiveScreen, or a
    // screen set during Shutdown.
    mActiveScene = nullptr;
    if (loadingScreenUI)
        loadingScreenUI->gameObject().SetActive(true);

    // The name is a by-value parameter, so the coroutine frame owns a copy; a reference to
    // sceneName could dangle once LoadScene returns.
    auto load = [](std::string target) -> Engine::Routine {
        // The previous priority is remembered here and put back after both loads, so the low
        // setting lasts for the scene change.
        auto priority = Engine::Application::backgroundLoadingPriority();
        Engine::Application::SetBackgroundLoadingPriority(Engine::Application::ThreadPriority::Low);
        // Lets the current frame finish, with the overlay already switched on, before the loading
        // scene is requested.
        co_await Engine::EndOfFrame{};
        // Operations named rather than awaited as temporaries (g++ 12 coroutine temporaries).
        auto loading = Engine::SceneManager::LoadSceneAsync(CoreScenes::kLoading);
        co_await loading;
        // Unloading unused assets: bundle assets are loaded on demand and dropped with their users.
        auto targetLoad = Engine::SceneManager::LoadSceneAsync(target);
        co_await targetLoad;
        co_await Engine::EndOfFrame{};
        Engine::Application::SetBackgroundLoadingPriority(priority);
    };
    StartRoutine(load(sceneName));
}

bool ApplicationManager::IsSceneType(SceneType sceneType) const {
    const std::string& name = Engine::SceneManager::ActiveSceneName();
    return StorySceneTypes()->IsSceneType(sceneType, name);
}

Seam<IStorySceneTypes>& ApplicationManager::StorySceneTypes() {
    static auto& seam =
        Seam<IStorySceneTypes>::Create<NoStorySceneTypes>("Talvorin.ApplicationManager.StorySceneTypes");
    return seam;
}

Seam<IStoryFlow>& ApplicationManager::StoryFlow() {
    static auto& seam = Seam<IStoryFlow>::Create<NullStoryFlow>("Talvorin.ApplicationManager.StoryFlow");
    return seam;
}

// The default flow has no chapter dialog to go to, so ending a chapter returns to the main menu;
// without a manager it does nothing.
void NullStoryFlow::EndChapter() {
    if (auto* manager = ApplicationManager::Instance())
        manager->GotoMainMenu();
}

ITooltipMan& ApplicationManager::TooltipMan() const {
    static NullTooltipMan none;
    // The provider is asked on each call and its answer is not cached. No provider and a provider
    // that returns null both lead to the shared null object, so callers need no test.
    ITooltipMan* man = S().tooltipMan ? S().tooltipMan() : nullptr;
    return man != nullptr ? *man : none;
}

void ApplicationManager::SetTooltipMan(TooltipManProvider provider) { S().tooltipMan = std::move(provider); }

bool ApplicationManager::IsCurrentScene(const std::string& nameWithPath) const {
    // The stripping applies to the active scene's path and not to the argument: "Scenes/Main" can
    // match, "Assets/Scenes/Main.scene" cannot.
    return StripAssetsAndExtension(Engine::SceneManager::GetActiveScene().path()) == nameWithPath;
}

bool ApplicationManager::GetSoundToggle() const { return Toggle(PlayerPrefConst::PREF_SOUND_TOGGLE); }
bool ApplicationManager::GetMusicToggle() const { return Toggle(PlayerPrefConst::PREF_MUSIC_TOGGLE); }
bool ApplicationManager::GetAmbienceToggle() const { return Toggle(PlayerPrefConst::PREF_AMBIENCE_TOGGLE); }
bool ApplicationManager::GetNotificationToggle() const { return Toggle(PlayerPrefConst::PREF_NOTIFICATION_TOGGLE); }
bool ApplicationManager::GetPayConfirmToggle() const { return Toggle(PlayerPrefConst::PREF_PURCHASECONFIRM_TOGGLE); }

// The references assigned to the manager here are the ones its copy constructor carries over and
// VisitReferences reports; a new authored reference has to be added in all three places.
void ApplicationManager::Build(Engine::GameObject& root) {
    auto* events = Engine::GameObject::Create("EventSystem", &root);
    auto& system = events->AddComponent<Engine::EventSystem>();
    auto& blocker = events->AddComponent<InputBlocker>();
    blocker.eventSystem = &system;

    auto& localization = root.AddComponent<LocalizationManager>();
    localization.localizationSettings = LoadLocalizationSettings();
    auto& manager = root.AddComponent<ApplicationManager>();
    manager.localizationManager = &localization;
    manager.versionData.mName = AssetPaths::kAppVersionInfo;
    auto* overlay = Engine::GameObject::Create("LoadingScreen", &root);
    CoreTemplates::BuildLoadingScreen(*overlay);
    // Starts hidden; LoadScene switches it on and OnSceneLoaded off again.
    overlay->SetActive(false);
    manager.loadingScreenUI = overlay->GetComponent<LoadingScreen>();
    // The header belongs to the screen layer: placed here when that layer registered it.
    if (Engine::Templates::Contains(AssetPaths::kGameOverlayTemplate)) {
        if (auto* header = Engine::Templates::Instantiate(AssetPaths::kGameOverlayTemplate, &root)) {
            header->SetName("GameOverlay");
            manager.gameOverlayUI = header;
        }
    }
    // Dialogs draw above every screen and the header.
    auto* dialogCanvas = Engine::GameObject::Create("DialogCanvas", &root);
    // The dialogs get a canvas of their own because the sorting order is set per canvas;
    // DialogParent inside it is stretched to fill it.
    UITemplateKit::AddCanvas(*dialogCanvas, kDialogSortingOrder);
    auto* dialogs = Engine::GameObject::Create("DialogParent", dialogCanvas);
    dialogs->AddComponent<Engine::RectTransform>().Stretch();
    manager.dialogParent = dialogs;
}

} // namespace Talvorin
