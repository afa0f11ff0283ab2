/*
 * Starts a swipe pan between two views and continues without waiting for it.
 */
#include "narrative/commands/StartSwipe.h"

#include "engine/world/Camera.h"
#include "narrative/CameraManager.h"

namespace Tessel {

void StartSwipe::OnEnter() {
    Engine::Camera* camera = targetCamera ? targetCamera.Get() : Engine::Camera::main();
    // Both views and a camera are required; otherwise no pan starts.
    if (camera && viewA && viewB)
        CameraManager::Instance().StartSwipePan(camera, viewA, viewB, duration, speedMultiplier, nullptr);
    Continue();
}

} // namespace Tessel
