#include "StoryWiring.h"

#include "SaveLayerManagers.h"
#include "core/app/ApplicationManager.h"
#include "narrative/StoryServices.h"
#include "save/SaveServices.h"
#include "story/StoryCatalogue.h"
#include "story/StoryFlow.h"
#include "story/StoryManagers.h"

namespace Talvorin {

void StoryWiring::Install(const std::shared_ptr<SaveLayerManagers>& managers) {
    StoryManagers::Set([managers] { return managers->SaveFileMan(); },
                       [managers] { return managers->AppSaveFileMan(); });
    auto catalogue = std::make_shared<StoryCatalogue>();
    SaveServices::Catalogue().Set(catalogue);
    ApplicationManager::StorySceneTypes().Set(catalogue);
    ApplicationManager::StoryFlow().Set(std::make_shared<StoryFlow>());
    // The story engine's end-of-chapter command leads into the chapter flow.
    Tessel::StoryServices::Get().endChapter = [] { ApplicationManager::StoryFlow()->EndChapter(); };
}

} // namespace Talvorin
