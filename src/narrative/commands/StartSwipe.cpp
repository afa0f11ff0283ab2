#include "narrative/commands/StartSwipe.h"

#include "engine/world/Camera.h"
#include "narrative/CameraManager.h"

namespace Tessel {

void StartSwipe::OnEnter() {
    if (Engine::Camera* camera = Engine::Camera::main(); camera && viewA && viewB)
        CameraManager::Instance().StartSwipePan(camera, viewA, viewB, duration, speedMultiplier, nullptr);
    Continue();
}

} // namespace Tessel
