#pragma once
// The one global object every screen reaches: it owns the managers, the tuning and the
// catalogue for the whole run, loads scenes through the loading scene and reacts to going to
// the background and back.
#include "core/app/AppTuningData.h"
#include "core/app/AppVersionInfo.h"
#include "core/app/AssetPaths.h"
#include "core/app/SceneType.h"
#include "core/bundles/TextAsset.h"
#include "core/localization/LocalizationManager.h"
#include "core/seams/IApplicationToggles.h"
#include "core/seams/IStoryFlow.h"
#include "core/seams/IStorySceneTypes.h"
#include "foundation/Seam.h"

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/core/ReferenceVisitor.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace Engine {
class GameObject;
class Scene;
} // namespace Engine

namespace Talvorin {

class DebugManager;
class IActiveScreen;
class IAppManagers;
class ITooltipMan;
class LoadingScreen;

class ApplicationManager : public Engine::Cloneable<ApplicationManager>, public IApplicationToggles {
public:
    static constexpr const char* kTemplatePath = "Assets/Prefabs/ApplicationManager.prefab";
    static constexpr const char* kObjectName = "@applicationmanager";
    static constexpr const char* kLocalizationSettingsPath = AssetPaths::kLocalizationSettings;
    static constexpr const char* kAppTuningPath = AssetPaths::kAppTuning;
    static constexpr bool IS_IOS = false;
    static constexpr int kDialogSortingOrder = 100;

    ApplicationManager() = default;
    ApplicationManager(const ApplicationManager& other);
    ~ApplicationManager() override;

    static ApplicationManager* Instance();

    // Authored on the template.
    AppVersionInfoWrapper versionData;
    Engine::Ref<LoadingScreen> loadingScreenUI;
    Engine::Ref<Engine::GameObject> gameOverlayUI;
    Engine::Ref<Engine::GameObject> debugMenuUI;
    Engine::Ref<Engine::GameObject> dialogParent;
    Engine::Ref<LocalizationManager> localizationManager;

    void VisitReferences(Engine::ReferenceVisitor& visitor) override {
        visitor.Visit(loadingScreenUI, gameOverlayUI, debugMenuUI, dialogParent, localizationManager);
    }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationPause(bool paused) override;
    // Closing the window or ending a headless run writes the session record as a pause does.
    void OnApplicationQuit() override;

    // The managers of the layers above (save, dailies, sound).
    IAppManagers& Managers() const;
    LocalizationManager* Localization() const { return localizationManager.Get(); }
    const std::optional<AppTuningData>& AppData() const { return appData; }
    // Reads the tuning and the localization sheets from the loaded bundles again (after
    // shipped bundles that were damaged have been fetched again).
    void ReloadContentData();
    // The route catalogue asset; the "misc" install replaces it.
    const std::shared_ptr<TextAsset>& RouteData() const { return routeData; }
    void SetRouteData(std::shared_ptr<TextAsset> data);
    Engine::Event<>& RouteDataChanged() { return mRouteDataChanged; }
    std::shared_ptr<AppVersionInfo> AppVersion() const { return versionData.GetInstance(); }
    std::string GetVersion() const;
    Engine::GameObject* GameOverlayUI() const { return gameOverlayUI.Get(); }
    Engine::GameObject* DialogParent() const { return dialogParent.Get(); }

    // The root screen of the active scene; the main-menu root sets it.
    IActiveScreen* ActiveSceneManager() const;
    void SetActiveSceneManager(Engine::Component* screen);

    void LoadScene(const std::string& sceneName);
    void GotoMainMenu() { LoadScene("mainmenu"); }
    bool IsSceneType(SceneType sceneType) const;
    bool IsCurrentScene(const std::string& nameWithPath) const;
    // The story catalogue's answer for story scene types; by default no scene is of any type.
    static Seam<IStorySceneTypes>& StorySceneTypes();
    // The chapter flow of the story layer (chapter dialog, starts, chapter end).
    static Seam<IStoryFlow>& StoryFlow();

    // The first-run tutorials. The screen layer installs the provider; before that no tutorial runs.
    ITooltipMan& TooltipMan() const;
    using TooltipManProvider = std::function<ITooltipMan*()>;
    static void SetTooltipMan(TooltipManProvider provider);

    // Writes the session file and schedules the notifications, then ends the application.
    void Quit();
    void OpenDebugMenu();
    void CloseDebugMenu();
    // The debug entry registry: only a --debug run gives it one, before any registrar runs;
    // empty, registrars and the debug menu do nothing.
    static DebugManager* DebugMan();
    static void SetDebugMan(std::shared_ptr<DebugManager> registry);

    bool IsIos() const { return false; }
    bool CanUseAppleSignIn() const { return false; }
    bool IsIosIDFAPopupSupported() const { return false; }
    std::string TryGetVersionFromIos() const { return "0.0"; }
    std::pair<int, int> GetOSVersionNumber() const { return {13, 0}; }

    bool GetSoundToggle() const override;
    bool GetMusicToggle() const override;
    bool GetAmbienceToggle() const override;
    bool GetNotificationToggle() const override;
    bool GetPayConfirmToggle() const override;

    // Lays out the template: the manager, its loading overlay and the input blocker.
    static void Build(Engine::GameObject& root);
    // The sheets the localization settings asset lists, read from the bundles.
    static LocalizationSettings LoadLocalizationSettings();

private:
    void Init();
    void ReadContentData();
    void OnSceneLoaded(Engine::Scene& scene);

    std::optional<AppTuningData> appData;
    std::shared_ptr<TextAsset> routeData;
    Engine::Ref<Engine::Component> mActiveScene;
    Engine::Event<> mRouteDataChanged;
    std::uint64_t mSceneLoadedToken = 0;
    bool mSubscribed = false;
    bool mQuitHandled = false;  // Quit wrote the record already
    bool mPauseHandled = false; // paused, and not resumed since
};

} // namespace Talvorin
