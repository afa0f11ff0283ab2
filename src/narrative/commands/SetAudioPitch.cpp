/*
 * Starts a pitch fade and continues either at once or from the fade's callback, never from both.
 */
#include "narrative/commands/SetAudioPitch.h"

#include "narrative/MusicManager.h"

namespace Tessel {

void SetAudioPitch::OnEnter() {
    const bool wait = waitUntilFinished && fadeDuration > 0;
    MusicManager::Instance().SetAudioPitch(pitch, fadeDuration, [this, wait] {
        if (wait)
            Continue();
    });
    if (!wait)
        Continue();
}

} // namespace Tessel
