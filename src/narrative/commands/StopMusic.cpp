/*
 * Asks the music manager to stop the music, then continues.
 */
#include "narrative/commands/StopMusic.h"

#include "narrative/MusicManager.h"

namespace Tessel {

void StopMusic::OnEnter() {
    MusicManager::Instance().StopMusic();
    Continue();
}

} // namespace Tessel
