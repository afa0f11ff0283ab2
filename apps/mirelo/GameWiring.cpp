/*
 * Connects the game's layers at start-up by filling service slots and calling each feature's own
 * wiring. One SaveLayerManagers object runs through it all: it is passed on whole, or wrapped in
 * functions that ask it for a save manager at the time of use. Those managers can still be null,
 * so the code here that uses the story manager tests it first. Install is one straight sequence,
 * and LiveOpsWiring takes part twice, with its login step after its main one.
 */
#include "GameWiring.h"

#include "AccountWiring.h"
#include "BackendContentSource.h"
#include "BoardGameWiring.h"
#include "DailiesWiring.h"
#include "DebugToolsWiring.h"
#include "LiveOpsWiring.h"
#include "LocalRecords.h"
#include "SaveLayerManagers.h"

#include "NarrativeWiring.h"
#include "SceneLauncher.h"
#include "StoryScenePartsWiring.h"
#include "StoryWiring.h"
#include "backend/BackendServices.h"
#include "core/bundles/AssetBundleMan.h"
#include "core/seams/AppServices.h"
#include "core/seams/MenuStartSignal.h"
#include "engine/core/Application.h"
#include "narrative/MenuDialog.h"
#include "narrative/MenuSignals.h"
#include "narrative/NarrativeInstaller.h"
#include "narrative/commands/Menu.h"
#include "runtime/TextInfo.h"
#include "save/SaveFileManager.h"
#include "save/SaveServices.h"
#include "ui/AndroidBackButtonManager.h"
#include "ui/ApplicationUIHost.h"
#include "ui/LiveGameOverlayWallet.h"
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
    // The live side's main-menu hooks.
    void ResetNewsCooldown() override { LiveOpsWiring::ResetNewsCooldown(); }
    void StartGetLobbiesInterval() override { LiveOpsWiring::StartGetLobbiesInterval(); }
    void StopGetLobbiesPeriodic() override { LiveOpsWiring::StopGetLobbiesPeriodic(); }
    bool IsActiveStreamExist() override { return LiveOpsWiring::IsActiveStreamExist(); }
    // Busy while either side is; the live side is asked only when the story side is idle.
    bool IsStoryHomeSettingUp() override {
        return StoryWiring::IsStoryHomeSettingUp() || LiveOpsWiring::IsStoryHomeSettingUp();
    }
    // The story tab's hooks.
    void ClearStoryTabMemory() override { StoryWiring::ClearStoryTabMemory(); }
    void SaveStoryTabView() override { StoryWiring::SaveStoryTabView(); }
    void ResetStoryTab() override { StoryWiring::ResetStoryTab(); }

private:
    std::shared_ptr<SaveLayerManagers> mManagers;
};

} // namespace

void GameWiring::Install() {
    // The host and the lambdas below hold copies of this shared pointer, so the object stays alive
    // after Install returns.
    auto managers = std::make_shared<SaveLayerManagers>();
    AppServices::Managers().Set(managers);
    // Has to come before InstallLogin further down, which passes on the notification and
    // achievement objects created here.
    LiveOpsWiring::Install();
    AssetBundleMan::ContentBackend().Set(std::make_shared<BackendContentSource>());

    UITemplates::RegisterAll();
    DailiesWiring::Install();
    UIHost::Get().Set(std::make_shared<GameUIHost>(managers));
    SaveServices::Overlay().Set(std::make_shared<LiveGameOverlayWallet>());
    BackendServices::Dialogs().Set(std::make_shared<ModalBackendDialogs>());
    AssetBundleMan::DownloadDialogs().Set(std::make_shared<ModalBundleDownloadDialogs>());
    AndroidBackButtonManager::EnsureCreated();
    // Both questions are answered at the time of asking, so progress made later counts. Without a
    // story save manager each answers false instead of following a null pointer.
    TooltipManager::SetStoryProgress(
        {[managers] { return managers->SaveFileMan() && managers->SaveFileMan()->HasStartedRoute(); },
         [managers] { return managers->SaveFileMan() && managers->SaveFileMan()->HasCompletedAnyBook6(); }});
    TooltipManager::EnsureCreated();
    // The narrative engine's menu start reaches the tutorials through the core's seam.
    Tessel::MenuSignals::OnMenuStart().Subscribe([](Tessel::MenuDialog& dialog) {
        // Only plain ids and a flag cross the seam, so its subscribers do not depend on the
        // narrative engine's dialog types.
        MenuStartInfo info;
        info.advanced = true; // the story scenes' dialog, priced and skinned options included
        for (const auto& option : dialog.Options()) {
            // An option without a menu command adds no id, so positions in the list need not match
            // the dialog's: with three options and no command on the second, the third option's id
            // is at index 1.
            if (option.menu != nullptr) {
                info.menuStringIds.push_back(option.menu->GetStringId());
            }
        }
        MenuStartSignal::OnMenuStart().Invoke(info);
    });
    // The debug registry, its entries and the developer scenes exist only in --debug runs.
    DebugToolsWiring::Install(
        {[managers] { return managers->AppSaveFileMan(); }, [managers] { return managers->SaveFileMan(); }});
    // Functions are passed here, not pointers, because a pointer taken now could be null and would
    // stay so.
    Tessel::NarrativeInstaller::Install([managers] { return managers->SaveFileMan(); },
                                        [managers] { return managers->AppSaveFileMan(); });
    // --scene on a story scene plays in slot N (default 0), at (0, 0) when no chapter is in progress.
    SceneLauncher::SetSlotHook([managers](const SceneLauncher::Request& request) {
        // A scene outside the scene map, or a missing story manager, leaves the save slots
        // untouched. The requested name is lowered before the lookup, so "Intro" and "intro" find
        // the same key.
        SaveFileManager* story = managers->SaveFileMan();
        if (!story || !AssetBundleMan::SceneMap().count(Runtime::TextInfo::ToLower(request.scene)))
            return;
        // The slot is selected first because GetCurrSlotSaveData then reads the selected one. With
        // slot 2 requested and its bookIndex at -1, slot 2 is set to (0, 0); with bookIndex 3 its
        // progress stays as it is.
        story->SetCurrSaveSlot(request.slot.value_or(0));
        if (SaveFileData* slot = story->GetCurrSlotSaveData(); slot && slot->GetCurrentProgress().bookIndex < 0)
            slot->SetCurrentProgress(0, 0);
    });
    AccountWiring::Install(managers);
    LiveOpsWiring::InstallLogin();
    StoryWiring::Install(managers);
    NarrativeWiring::Install();
    StoryScenePartsWiring::Install();
    LocalRecords::Install(managers);
    BoardGameWiring::Install(managers);
}

} // namespace Talvorin
