/*
 * Plays a sound effect and optionally holds the block by counting down the clip's length in Tick.
 */
#include "narrative/commands/PlaySound.h"

#include "engine/audio/AudioClip.h"
#include "narrative/MusicManager.h"

namespace Tessel {

void PlaySound::OnEnter() {
    MusicManager::Instance().PlaySound(soundClip, volume);
    const auto clip = MusicManager::Clip(soundClip);
    // An unavailable clip counts as zero length, so waitUntilFinished cannot leave the block stuck
    // on it.
    mLeft = clip ? clip->length() : 0.0f;
    if (!waitUntilFinished || mLeft <= 0)
        Continue();
}

void PlaySound::Tick(float deltaTime) {
    mLeft -= deltaTime;
    if (mLeft <= 0)
        Continue();
}

} // namespace Tessel
