/*
 * Asks the music manager to stop the ambience, then continues.
 */
#include "narrative/commands/StopAmbiance.h"

#include "narrative/MusicManager.h"

namespace Tessel {

void StopAmbiance::OnEnter() {
    MusicManager::Instance().StopAmbiance();
    Continue();
}

} // namespace Tessel
