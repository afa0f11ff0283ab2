/*
 * Sets the fade picture, then has the camera manager fade to the view and call Arrived. Without a
 * camera or a view no fade starts, so the command continues at once.
 */
#include "narrative/commands/FadeToView.h"

#include "engine/world/Camera.h"
#include "narrative/CameraManager.h"
#include "narrative/commands/ScreenFadePicture.h"

namespace Tessel {

void FadeToView::OnEnter() {
    UseScreenFadePicture(fadeColor, fadeTexture);
    Engine::Camera* camera = Camera();
    if (!camera || !targetView) {
        Continue();
        return;
    }
    CameraManager::Instance().FadeToView(camera, targetView, duration, fadeOut, [this] { Arrived(); });
    ContinueUnlessWaiting();
}

} // namespace Tessel
