/*
 * Brings up the game's long-lived objects in a fixed order: platform services and content bundles
 * first, then the application manager, and after it the analytics, the key updater, the frame rate
 * and the ads. The host objects come from Persistent, so a scene change does not destroy them. It
 * returns false only when no application manager template can be found.
 */
#include "core/Init.h"

#include "core/AnalyticsSystem.h"
#include "core/AppServices.h"
#include "core/ApplicationManager.h"
#include "core/AssetBundleBehaviour.h"
#include "core/AssetBundleMan.h"
#include "core/CoreScenes.h"
#include "core/EmptyBehaviour.h"
#include "core/IAppManagers.h"
#include "core/IStartupServices.h"
#include "core/Updater.h"

#include "foundation/Logger.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Templates.h"
#include "engine/tween/Tweens.h"

namespace Talvorin {

namespace {

Engine::GameObject& Persistent(const char* name) {
    auto* object = Engine::GameObject::Create(name);
    Engine::Object::DontDestroyOnLoad(object);
    return *object;
}

} // namespace

bool Init::Initialize() {
    CoreScenes::Register();
    auto& startup = *AppServices::Startup();

    startup.StartGamesPlatform();

    auto& bundles = Persistent("@AssetBundles");
    // The bundles must be set up before the template load further down, which asks AssetBundleMan
    // for the prefab.
    AssetBundleMan::Init(&bundles.AddComponent<AssetBundleBehaviour>());

    startup.AttachServerTimer(Persistent("@ServerTimer"));

    auto& backendHost = Persistent("@PlayFabManager");
    backendHost.AddComponent<EmptyBehaviour>();
    startup.SetBackendRoutineHost(backendHost);

    startup.AttachNotificationManager(Persistent("@NotificationManager"));
    startup.AttachFacebookManager(Persistent("@FacebookManager"));
    startup.AttachAppsFlyerManager(Persistent("@AppsFlyerManager"));

    auto* prefab = AssetBundleMan::LoadPrefabWithComponent<ApplicationManager>(ApplicationManager::kTemplatePath);
    if (!prefab) {
        // The template must ship in "core"; without it the code-built template still runs the game.
        Logger::LogError(std::string("No shipped bundle offers ") + ApplicationManager::kTemplatePath);
        auto* builtIn = Engine::Templates::Find(ApplicationManager::kTemplatePath);
        prefab = builtIn ? builtIn->GetComponent<ApplicationManager>() : nullptr;
        // Neither source has the template. The objects created so far stay in place, and the steps
        // below are not run.
        if (!prefab)
            return false;
    }
    auto* instance = Engine::Instantiate(prefab->gameObject());
    instance->SetName(ApplicationManager::kObjectName);
    Engine::Object::DontDestroyOnLoad(instance);
    auto* app = ApplicationManager::Instance();

    // Configure reads the sound, notification and other toggles from the app, so this waits for
    // the instance. When no service is created, Configure is not called at all.
    if (auto service = startup.CreateAnalyticsService())
        AnalyticsSystem::Configure(*app, std::move(service));

    auto& keyUpdater = Persistent("@keyupdater");
    auto& updater = keyUpdater.AddComponent<Updater>();
    // The managers are looked up inside the callback, so they need not exist yet when it is
    // subscribed.
    updater.onUpdate.Subscribe([] { AppServices::Managers()->UpdateKeys(); });
    updater.SetEnabled(false);

    Engine::Application::SetTargetFrameRate(60);
    Engine::Tweens::SetTweensCapacity(200, 50);
    // Touches: the engine's pointer input is single-touch already.
    startup.StartAdService();
    return true;
}

} // namespace Talvorin
