/*
 * Shared part of the camera commands: picking the camera, placing it at once, stopping, and
 * deciding when to continue. ContinueUnlessWaiting and Arrived test waitUntilFinished in opposite
 * ways, so while the flag is unchanged only one of them continues.
 */
#include "narrative/commands/ViewCommand.h"

#include "engine/core/Transform.h"
#include "engine/world/Camera.h"
#include "narrative/CameraManager.h"
#include "narrative/View.h"

namespace Tessel {

Engine::Camera* ViewCommand::Camera() const { return targetCamera ? targetCamera.Get() : Engine::Camera::main(); }

void ViewCommand::ExecuteFast() {
    if (targetView)
        CameraManager::Instance().SetCameraPosition(Camera(), targetView->transform().position(), targetView->viewSize);
}

void ViewCommand::OnStopExecuting() { CameraManager::Instance().Stop(); }

void ViewCommand::ContinueUnlessWaiting() {
    if (!waitUntilFinished)
        Continue();
}

// IsExecuting keeps an arrival reported after the command was stopped from continuing it.
void ViewCommand::Arrived() {
    if (waitUntilFinished && IsExecuting())
        Continue();
}

} // namespace Tessel
