/*
 * Fills two callbacks of the story engine's services, so the engine can ask about tales and
 * consent without knowing the layers that answer.
 */
#include "StoryScenePartsWiring.h"

#include "liveops/tracking/IDFAManager.h"
#include "narrative/StoryServices.h"
#include "story/MasterRouteData.h"
#include "story/StoryCatalogue.h"
#include "story/TaleData.h"

namespace Talvorin {

namespace {

constexpr const char* kCrossoverTaleScene = "Crossover Tale";

} // namespace

void StoryScenePartsWiring::Install() {
    auto& services = Tessel::StoryServices::Get();
    // The catalogue is searched at each call; a scene without a tale gives false.
    services.isCrossoverTale = [](const std::string& scene) {
        const TaleData* tale = StoryCatalogue::Routes().GetTaleDataFromSceneName(scene);
        return tale && tale->scene.Name() == kCrossoverTaleScene;
    };
    services.checkTrackingConsent = [](std::int32_t location) {
        IDFAManager::IDFACheck(static_cast<IDFAManager::CheckLocations>(location), nullptr);
    };
}

} // namespace Talvorin
