#include "narrative/commands/FadeScreen.h"

#include "narrative/CameraManager.h"

namespace Tessel {

void FadeScreen::OnEnter() {
    CameraManager::Instance().Fade(targetAlpha, duration, [this] {
        if (waitUntilFinished && IsExecuting())
            Continue();
    });
    if (!waitUntilFinished)
        Continue();
}

} // namespace Tessel
