/*
 * Hands the clip to the shared MusicManager and continues without waiting for it.
 */
#include "narrative/commands/PlayAmbianceSound.h"

#include "narrative/MusicManager.h"

namespace Tessel {

void PlayAmbianceSound::OnEnter() {
    MusicManager::Instance().PlayAmbianceSound(soundClip, loop, volume);
    Continue();
}

} // namespace Tessel
