/*
 * Decides when a return to the foreground starts a content check. OnApplicationPause and
 * PauseUpdateCheck share one time stamp, lastCheck: the first compares it with the clock, the
 * second moves it to hold checks back or restart the wait.
 */
#include "core/bundles/AssetBundleBehaviour.h"

#include "core/bundles/AssetBundleMan.h"

#include "foundation/Utils.h"

#include "engine/core/SceneManager.h"
#include "engine/core/Tasks.h"

namespace Talvorin {

void AssetBundleBehaviour::OnApplicationPause(bool paused) {
    if (paused)
        return;
    Runtime::DateTime now = Utils::GetUtcNow();
    if (!(now > lastCheck + cooldown()))
        return;
    // Leaving here keeps lastCheck as it was, so the next return in another scene can still check.
    const std::string& scene = Engine::SceneManager::ActiveSceneName();
    if (scene == "title" || scene == "loading")
        return;
    // Stamped before the check has an outcome, so a failed check also waits out the cooldown.
    lastCheck = now;
    Engine::Forget(AssetBundleMan::CheckForUpdates());
}

void AssetBundleBehaviour::PauseUpdateCheck(bool pause) {
    // Pausing puts lastCheck one cooldown before MaxValue: adding the cooldown again gives exactly
    // MaxValue, which no current time exceeds. MaxValue itself would run past the end of the range
    // in that sum. Resuming starts a full 30 minutes from now.
    lastCheck = pause ? Runtime::DateTime::MaxValue - cooldown() : Utils::GetUtcNow();
}

} // namespace Talvorin
