/*
 * Connects the story layer to the layers that use it by registering objects, builders and
 * callbacks. Install does this once for the run, and most of what it registers is a lambda that
 * looks its target up when called, not when installed. The small functions before it give the main
 * menu access to the story tab's static state.
 */
#include "StoryWiring.h"

#include "SaveLayerManagers.h"
#include "core/app/ApplicationManager.h"
#include "dailies/DailiesServices.h"
#include "dailies/TrinketListData.h"
#include "engine/core/SceneManager.h"
#include "narrative/CameraManager.h"
#include "narrative/StoryServices.h"
#include "save/SaveServices.h"
#include "story/StoryCatalogue.h"
#include "story/StoryCreditsView.h"
#include "story/StoryFlow.h"
#include "story/StoryHomeTemplate.h"
#include "story/StoryMainView.h"
#include "story/StoryManagers.h"
#include "story/StoryNeighbours.h"
#include "story/StoryView.h"
#include "ui/StoryTabPage.h"

namespace Talvorin {

namespace {

// The trinket list of the dailies' content, read when first asked for.
class TrinketListScenes final : public ISpecialScenes {
public:
    // No list counts as an empty one: the count is 0 and no scene is contained.
    std::size_t Count() override {
        const TrinketListData* list = List();
        return list ? list->unlockData.size() : 0;
    }
    bool ContainsScene(const std::string& sceneName) override {
        const TrinketListData* list = List();
        return list && list->ContainsScene(sceneName);
    }

private:
    // Both queries come through here, so the content is ensured before the pointer is read.
    static const TrinketListData* List() {
        DailiesServices::EnsureContent();
        return DailiesServices::Get().specialSceneData;
    }
};

} // namespace

void StoryWiring::ClearStoryTabMemory() {
    StoryMainView::lastCharacter = Characters::None;
    StoryView::lastView.reset();
}

void StoryWiring::SaveStoryTabView() {
    if (StoryView* tab = StoryView::Active())
        tab->SaveLastView();
}

void StoryWiring::ResetStoryTab() { StoryView::Reset(); }

bool StoryWiring::IsStoryHomeSettingUp() { return StoryMainView::processingStoryMenuSetup; }

void StoryWiring::Install(const std::shared_ptr<SaveLayerManagers>& managers) {
    // The lambdas share ownership of the managers and ask them anew at each call, so a file
    // manager is never remembered here.
    StoryManagers::Set([managers] { return managers->SaveFileMan(); },
                       [managers] { return managers->AppSaveFileMan(); },
                       [managers] { return managers->SessionFileMan(); });
    // One catalogue object serves both seams, so the save layer and the application manager see
    // the same routes.
    auto catalogue = std::make_shared<StoryCatalogue>();
    SaveServices::Catalogue().Set(catalogue);
    ApplicationManager::StorySceneTypes().Set(catalogue);
    ApplicationManager::StoryFlow().Set(std::make_shared<StoryFlow>());
    StoryNeighbours::SpecialScenes().Set(std::make_shared<TrinketListScenes>());
    StoryFlow::SetCreditsRunner([](std::function<void()> onDone) { StoryCreditsView::Instance().Begin(onDone); });
    StoryTabPage::SetBuilder([](Engine::GameObject& area) { return StoryHomeTemplate::Build(area); });
    // The story engine's end-of-chapter command leads into the chapter flow.
    Tessel::StoryServices::Get().endChapter = [] { ApplicationManager::StoryFlow()->EndChapter(); };
    // A fade or pan still running when its scene goes would call back into a destroyed command.
    Engine::SceneManager::sceneLoaded().Subscribe([](Engine::Scene&) { Tessel::CameraManager::Instance().Stop(); });
}

} // namespace Talvorin
