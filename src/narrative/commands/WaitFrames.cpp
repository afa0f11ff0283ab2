/*
 * Counts ticks from zero on each entry; with a frameCount of 3 the third Tick continues.
 */
#include "narrative/commands/WaitFrames.h"

namespace Tessel {

void WaitFrames::OnEnter() {
    mFrames = 0;
    if (frameCount <= 0)
        Continue();
}

void WaitFrames::Tick(float /*deltaTime*/) {
    if (++mFrames >= frameCount)
        Continue();
}

} // namespace Tessel
