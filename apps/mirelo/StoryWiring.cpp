#include "StoryWiring.h"

#include "SaveLayerManagers.h"
#include "core/app/ApplicationManager.h"
#include "save/SaveServices.h"
#include "story/StoryCatalogue.h"
#include "story/StoryManagers.h"

namespace Talvorin {

void StoryWiring::Install(const std::shared_ptr<SaveLayerManagers>& managers) {
    StoryManagers::Set([managers] { return managers->SaveFileMan(); },
                       [managers] { return managers->AppSaveFileMan(); });
    auto catalogue = std::make_shared<StoryCatalogue>();
    SaveServices::Catalogue().Set(catalogue);
    ApplicationManager::StorySceneTypes().Set(catalogue);
}

} // namespace Talvorin
