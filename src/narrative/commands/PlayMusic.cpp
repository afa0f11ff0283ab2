/*
 * Starts music through the shared MusicManager; the fast form makes the same call but does not
 * continue.
 */
#include "narrative/commands/PlayMusic.h"

#include "narrative/MusicManager.h"

namespace Tessel {

void PlayMusic::ExecuteFast() { MusicManager::Instance().PlayMusic(musicClip, loop, fadeDuration, atTime); }

void PlayMusic::OnEnter() {
    ExecuteFast();
    Continue();
}

} // namespace Tessel
