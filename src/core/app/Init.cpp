/*
 * Builds the process-wide objects one after another: scene and template registrations, the bundle
 * host, the service hosts, then the application manager, analytics, the key updater and the ads.
 * Later steps lean on earlier ones, since the manager's prefab is looked up through the bundle
 * system and analytics is configured on the manager's instance. Platform-specific work goes
 * through the startup services, which must be installed before the call.
 */
#include "core/app/Init.h"

#include "core/analytics/AnalyticsSystem.h"
#include "core/app/ApplicationManager.h"
#include "core/app/CoreScenes.h"
#include "core/app/EmptyBehaviour.h"
#include "core/app/Updater.h"
#include "core/bundles/AssetBundleBehaviour.h"
#include "core/bundles/AssetBundleMan.h"
#include "core/seams/AppServices.h"
#include "core/seams/IAppManagers.h"
#include "core/seams/IStartupServices.h"

#include "foundation/Logger.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Templates.h"
#include "engine/tween/Tweens.h"

namespace Talvorin {

namespace {

// Creates a named root that survives scene loads, so components and routines on it outlive the
// title scene.
Engine::GameObject& Persistent(const char* name) {
    auto* object = Engine::GameObject::Create(name);
    Engine::Object::DontDestroyOnLoad(object);
    return *object;
}

} // namespace

bool Init::Initialize() {
    // Must come before the template lookup below, which finds the built-in application manager
    // only once it is registered.
    CoreScenes::Register();
    auto& startup = *AppServices::Startup();

    startup.StartGamesPlatform();

    auto& bundles = Persistent("@AssetBundles");
    // The bundle system needs its behaviour before the first prefab is loaded through it.
    AssetBundleMan::Init(&bundles.AddComponent<AssetBundleBehaviour>());

    startup.AttachServerTimer(Persistent("@ServerTimer"));

    auto& backendHost = Persistent("@PlayFabManager");
    // The backend has no component of its own here; the empty one gives its routines something to
    // run on.
    backendHost.AddComponent<EmptyBehaviour>();
    startup.SetBackendRoutineHost(backendHost);

    startup.AttachNotificationManager(Persistent("@NotificationManager"));
    startup.AttachFacebookManager(Persistent("@FacebookManager"));
    startup.AttachAppsFlyerManager(Persistent("@AppsFlyerManager"));

    auto* prefab = AssetBundleMan::LoadPrefabWithComponent<ApplicationManager>(ApplicationManager::kTemplatePath);
    if (!prefab) {
        // The template must ship in "core"; without it the code-built template still runs the game.
        Logger::LogError(std::string("No shipped bundle offers ") + ApplicationManager::kTemplatePath);
        // Second source for the manager: the template registered by CoreScenes. Start-up fails
        // only if this too yields no ApplicationManager component.
        auto* builtIn = Engine::Templates::Find(ApplicationManager::kTemplatePath);
        prefab = builtIn ? builtIn->GetComponent<ApplicationManager>() : nullptr;
        if (!prefab)
            return false;
    }
    auto* instance = Engine::Instantiate(prefab->gameObject());
    instance->SetName(ApplicationManager::kObjectName);
    Engine::Object::DontDestroyOnLoad(instance);
    // Read after instantiation, because the instance is expected to exist only from then on.
    auto* app = ApplicationManager::Instance();

    if (auto service = startup.CreateAnalyticsService())
        AnalyticsSystem::Configure(*app, std::move(service));

    auto& keyUpdater = Persistent("@keyupdater");
    auto& updater = keyUpdater.AddComponent<Updater>();
    updater.onUpdate.Subscribe([] { AppServices::Managers()->UpdateKeys(); });
    // Subscribed but switched off: UpdateKeys does not run from here until something enables this
    // updater.
    updater.SetEnabled(false);

    Engine::Application::SetTargetFrameRate(60);
    Engine::Tweens::SetTweensCapacity(200, 50);
    // Touches: the engine's pointer input is single-touch already.
    startup.StartAdService();
    return true;
}

} // namespace Talvorin
