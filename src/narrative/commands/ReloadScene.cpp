/*
 * Passes the active scene's name to the loadScene callback. Only a missing callback or a refused
 * load reaches Continue, so after a successful request the command leaves the block where it is.
 */
#include "narrative/commands/ReloadScene.h"

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "narrative/StoryServices.h"

namespace Tessel {

void ReloadScene::OnEnter() {
    const std::string scene = Engine::SceneManager::ActiveSceneName();
    const auto& load = StoryServices::Get().loadScene;
    if (load && load(scene))
        return;
    Engine::Debug::LogError("ReloadScene: the scene " + scene + " cannot be loaded again");
    Continue();
}

} // namespace Tessel
