#include "StoryWiring.h"

#include "SaveLayerManagers.h"
#include "core/analytics/AnalyticsSystem.h"
#include "core/app/ApplicationManager.h"
#include "engine/core/SceneManager.h"
#include "narrative/Block.h"
#include "narrative/CameraManager.h"
#include "narrative/MenuDialog.h"
#include "narrative/StoryServices.h"
#include "narrative/commands/Menu.h"
#include "save/SaveServices.h"
#include "story/StoryCatalogue.h"
#include "story/StoryChoiceEvent.h"
#include "story/StoryFlow.h"
#include "story/StoryHomeTemplate.h"
#include "story/StoryManagers.h"
#include "ui/StoryTabPage.h"

namespace Talvorin {

void StoryWiring::Install(const std::shared_ptr<SaveLayerManagers>& managers) {
    StoryManagers::Set([managers] { return managers->SaveFileMan(); },
                       [managers] { return managers->AppSaveFileMan(); },
                       [managers] { return managers->SessionFileMan(); });
    auto catalogue = std::make_shared<StoryCatalogue>();
    SaveServices::Catalogue().Set(catalogue);
    ApplicationManager::StorySceneTypes().Set(catalogue);
    ApplicationManager::StoryFlow().Set(std::make_shared<StoryFlow>());
    StoryTabPage::SetBuilder([](Engine::GameObject& area) { return StoryHomeTemplate::Build(area); });
    // The story engine's end-of-chapter command leads into the chapter flow.
    Tessel::StoryServices::Get().endChapter = [] { ApplicationManager::StoryFlow()->EndChapter(); };
    // A fade or pan still running when its scene goes would call back into a destroyed command.
    Engine::SceneManager::sceneLoaded().Subscribe([](Engine::Scene&) { Tessel::CameraManager::Instance().Stop(); });
    // A pick of a story choice reports the chapter it was made in ("-2" outside the catalogue).
    Tessel::MenuDialog::GetServices().recordChoice = [](Tessel::Menu& menu, const std::string& text,
                                                        std::int32_t cost) {
        auto info = StoryCatalogue::Routes().GetRouteInfoFromSceneName(Engine::SceneManager::ActiveSceneName());
        const Tessel::Block* block = menu.ParentBlock();
        StoryChoiceEvent event(*info, block ? block->BlockName() : std::string(), menu.GetStringId(),
                               menu.CommandIndex(), text, cost);
        AnalyticsSystem::RecordEvent(event);
    };
}

} // namespace Talvorin
