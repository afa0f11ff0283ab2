#include "GameWiring.h"

#include "BackendContentSource.h"
#include "SaveLayerManagers.h"

#include "backend/BackendServices.h"
#include "core/AppServices.h"
#include "core/AssetBundleMan.h"
#include "debug/DebugScenes.h"
#include "engine/core/Application.h"
#include "save/SaveFileManager.h"
#include "ui/AndroidBackButtonManager.h"
#include "ui/ApplicationUIHost.h"
#include "ui/ModalBackendDialogs.h"
#include "ui/ModalBundleDownloadDialogs.h"
#include "ui/TooltipManager.h"
#include "ui/UIHost.h"
#include "ui/UITemplates.h"

#include <memory>

namespace Talvorin {

namespace {

// The wallet exists only once the application manager has woken, after the wiring: asked
// for at each use.
class GameUIHost final : public ApplicationUIHost {
public:
    explicit GameUIHost(std::shared_ptr<SaveLayerManagers> managers) : mManagers(std::move(managers)) {}
    AppSaveFileManager* AppSaveFileMan() override { return mManagers->AppSaveFileMan(); }

private:
    std::shared_ptr<SaveLayerManagers> mManagers;
};

} // namespace

void GameWiring::Install() {
    auto managers = std::make_shared<SaveLayerManagers>();
    AppServices::SetManagers(managers);
    AssetBundleMan::SetContentBackend(std::make_shared<BackendContentSource>());

    UITemplates::RegisterAll();
    UIHost::Set(std::make_shared<GameUIHost>(managers));
    BackendServices::SetDialogs(std::make_shared<ModalBackendDialogs>());
    AssetBundleMan::SetDownloadDialogs(std::make_shared<ModalBundleDownloadDialogs>());
    AndroidBackButtonManager::EnsureCreated();
    TooltipManager::SetStoryProgress(
        {[managers] { return managers->SaveFileMan() && managers->SaveFileMan()->HasStartedRoute(); },
         [managers] { return managers->SaveFileMan() && managers->SaveFileMan()->HasCompletedAnyBook6(); }});
    TooltipManager::EnsureCreated();
    // The developer scenes exist only in --debug runs.
    if (Engine::Application::IsDebug()) {
        DebugScenes::RegisterAll();
    }
}

} // namespace Talvorin
