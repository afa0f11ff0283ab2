/*
 * Hands a shake of the main camera to the camera manager, or continues at once without a camera or
 * a duration.
 */
#include "narrative/commands/ShakeCamera.h"

#include "engine/world/Camera.h"
#include "narrative/CameraManager.h"

namespace Tessel {

void ShakeCamera::OnEnter() {
    Engine::Camera* camera = Engine::Camera::main();
    if (!camera || duration <= 0) {
        Continue();
        return;
    }
    CameraManager::Instance().Shake(camera, duration, amountX, amountY, [this] {
        // The command may have been stopped during the shake; it must not continue then.
        if (waitUntilFinished && IsExecuting())
            Continue();
    });
    if (!waitUntilFinished)
        Continue();
}

} // namespace Tessel
