/*
 * Ends the swipe pan through the camera manager, then continues.
 */
#include "narrative/commands/StopSwipe.h"

#include "narrative/CameraManager.h"

namespace Tessel {

void StopSwipe::OnEnter() {
    CameraManager::Instance().StopSwipePan();
    Continue();
}

} // namespace Tessel
