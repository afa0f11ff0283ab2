/*
 * Starts a volume fade, then continues at once or when it ends.
 */
#include "narrative/commands/SetAudioVolume.h"

#include "narrative/MusicManager.h"

namespace Tessel {

void SetAudioVolume::OnEnter() {
    // A duration of 0 never waits, even with waitUntilFinished set.
    const bool wait = waitUntilFinished && fadeDuration > 0;
    MusicManager::Instance().SetAudioVolume(volume, fadeDuration, [this, wait] {
        if (wait)
            Continue();
    });
    if (!wait)
        Continue();
}

} // namespace Tessel
