/*
 * Starts a camera pan to the target view, with Arrived as the completion callback.
 * ContinueUnlessWaiting then decides whether the block moves on during the pan; without a camera
 * or view it continues at once.
 */
#include "narrative/commands/MoveToView.h"

#include "engine/core/Transform.h"
#include "engine/world/Camera.h"
#include "narrative/CameraManager.h"
#include "narrative/View.h"

namespace Tessel {

void MoveToView::OnEnter() {
    Engine::Camera* camera = Camera();
    if (!camera || !targetView) {
        Continue();
        return;
    }
    CameraManager::Instance().PanToPosition(camera, targetView->transform().position(), targetView->viewSize, duration,
                                            [this] { Arrived(); });
    ContinueUnlessWaiting();
}

} // namespace Tessel
