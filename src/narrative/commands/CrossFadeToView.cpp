/*
 * Starts a cross-fade in the camera manager and lets its callback report the arrival. The
 * manager's result tells whether a fade began, and so whether there is anything to wait for.
 */
#include "narrative/commands/CrossFadeToView.h"

#include "engine/core/GameObject.h"
#include "engine/world/Camera.h"
#include "narrative/CameraManager.h"

namespace Tessel {

Engine::Camera* CrossFadeToView::Camera() const {
    if (Engine::Camera* camera = ViewCommand::Camera())
        return camera;
    return Engine::GameObject::FindObjectOfType<Engine::Camera>();
}

void CrossFadeToView::OnEnter() {
    Engine::Camera* camera = Camera();
    // The manager is called only when both the camera and the view exist.
    const bool started = camera && targetView &&
                         CameraManager::Instance().CrossFadeToView(camera, targetView, duration, [this] { Arrived(); });
    if (!started)
        Continue(); // nothing will arrive: the block must not wait for ever
    else
        ContinueUnlessWaiting();
}

} // namespace Tessel
