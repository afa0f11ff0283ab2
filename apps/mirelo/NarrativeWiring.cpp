/*
 * Connects the story engine to the app's dialog input, choice analytics and route catalogue.
 * Install registers the callbacks; those that need a route look it up from the active scene's name
 * on each call, so they follow scene changes without a new Install.
 */
#include "NarrativeWiring.h"

#include "core/analytics/AnalyticsSystem.h"
#include "engine/core/SceneManager.h"
#include "narrative/Block.h"
#include "narrative/DialogInput.h"
#include "narrative/MenuDialog.h"
#include "narrative/NarrativeInstaller.h"
#include "narrative/NarrativeLog.h"
#include "narrative/SayDialog.h"
#include "narrative/TextLogDialog.h"
#include "narrative/commands/Menu.h"
#include "story/NullRouteInfo.h"
#include "story/StoryCatalogue.h"
#include "story/StoryChoiceEvent.h"
#include "ui/StoryDialogInput.h"

namespace Talvorin {

namespace {

class NarrativeDialogInput final : public IStoryDialogInput {
public:
    void ClearTextLog() override { Tessel::NarrativeLog::Instance().Clear(); }
    void SetNextLineFlag() override {
        // The dialog is looked up on each call; with none present the request is dropped, not kept
        // for the next dialog.
        if (Tessel::SayDialog* dialog = Tessel::SayDialog::GetSayDialog())
            dialog->Input().SetNextLineFlag();
    }
    void ToggleTextLog() override { Tessel::TextLogDialog::Toggle(); }
};

} // namespace

void NarrativeWiring::Install() {
    StoryDialogInput::Get().Set(std::make_shared<NarrativeDialogInput>());
    Tessel::MenuDialog::GetServices().recordChoice = [](Tessel::Menu& menu, const std::string& text,
                                                        std::int32_t cost) {
        const auto route = StoryCatalogue::Routes().GetRouteInfoFromSceneName(Engine::SceneManager::ActiveSceneName());
        // A menu without a parent block is still recorded, with an empty block name.
        const Tessel::Block* block = menu.ParentBlock();
        StoryChoiceEvent event(*route, block ? block->BlockName() : std::string(), menu.GetStringId(),
                               menu.CommandIndex(), text, cost);
        AnalyticsSystem::RecordEvent(event);
    };
    Tessel::NarrativeInstaller::SetSceneBookSource([]() -> std::optional<Tessel::NarrativeInstaller::SceneBook> {
        const auto route = StoryCatalogue::Routes().GetRouteInfoFromSceneName(Engine::SceneManager::ActiveSceneName());
        // A scene without a route is marked by a NullRouteInfo object, not a null pointer, hence
        // this test. The empty result then means the scene has no book.
        if (NullRouteInfo::Is(*route))
            return std::nullopt;
        return Tessel::NarrativeInstaller::SceneBook{route->Character(), route->StoryIndices().Book()};
    });
}

} // namespace Talvorin
