/*
 * Sets the fade picture, then starts the fade. Continue comes from the callback when waiting,
 * provided the command is still executing, and otherwise straight from OnEnter.
 */
#include "narrative/commands/FadeScreen.h"

#include "narrative/CameraManager.h"
#include "narrative/commands/ScreenFadePicture.h"

namespace Tessel {

void FadeScreen::OnEnter() {
    UseScreenFadePicture(fadeColor, fadeTexture);
    CameraManager::Instance().Fade(targetAlpha, duration, [this] {
        if (waitUntilFinished && IsExecuting())
            Continue();
    });
    if (!waitUntilFinished)
        Continue();
}

} // namespace Tessel
