#include "GameWiring.h"

#include "BackendContentSource.h"
#include "SaveLayerManagers.h"

#include "backend/BackendServices.h"
#include "core/bundles/AssetBundleMan.h"
#include "core/seams/AppServices.h"
#include "save/SaveServices.h"
#include "ui/AndroidBackButtonManager.h"
#include "ui/ApplicationUIHost.h"
#include "ui/LiveGameOverlayWallet.h"
#include "ui/ModalBackendDialogs.h"
#include "ui/ModalBundleDownloadDialogs.h"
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
    AppServices::Managers().Set(managers);
    AssetBundleMan::ContentBackend().Set(std::make_shared<BackendContentSource>());

    UITemplates::RegisterAll();
    UIHost::Get().Set(std::make_shared<GameUIHost>(managers));
    SaveServices::Overlay().Set(std::make_shared<LiveGameOverlayWallet>());
    BackendServices::Dialogs().Set(std::make_shared<ModalBackendDialogs>());
    AssetBundleMan::DownloadDialogs().Set(std::make_shared<ModalBundleDownloadDialogs>());
    AndroidBackButtonManager::EnsureCreated();
    // PENDING(accounts): AppServices::Login(), SaveServices::SaveData(), ServerTimeSource::Clock().
    // PENDING(narrative): AssetBundleMan::SceneFileBuilder().
    // PENDING(story): ApplicationManager::StorySceneTypes(), SaveServices::Catalogue().
    // PENDING(liveops): SaveServices::NotificationManager(), SaveServices::SpecialEvents().
}

} // namespace Talvorin
