/*
 * Asks the application's loadScene callback to change scene; a missing callback is handled like a
 * refused scene.
 */
#include "narrative/commands/LoadScene.h"

#include "engine/core/Log.h"
#include "narrative/StoryServices.h"

namespace Tessel {

void LoadScene::OnEnter() {
    const auto& load = StoryServices::Get().loadScene;
    // Returning without Continue keeps later commands of this block from being started by this
    // one.
    if (load && load(_sceneName))
        return;
    Engine::Debug::LogError("LoadScene: unknown scene " + _sceneName);
    Continue();
}

} // namespace Tessel
