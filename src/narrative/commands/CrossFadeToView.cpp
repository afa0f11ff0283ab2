#include "narrative/commands/CrossFadeToView.h"

#include "engine/world/Camera.h"
#include "narrative/CameraManager.h"

namespace Tessel {

void CrossFadeToView::OnEnter() {
    Engine::Camera* camera = Engine::Camera::main();
    const bool started = camera && targetView &&
                         CameraManager::Instance().CrossFadeToView(camera, targetView, duration, [this] { Arrived(); });
    if (!started)
        Continue(); // nothing will arrive: the block must not wait for ever
    else
        ContinueUnlessWaiting();
}

} // namespace Tessel
