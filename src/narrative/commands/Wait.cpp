/*
 * Sums the tick times until the duration is reached; entering resets the sum, so a loop can run it
 * again.
 */
#include "narrative/commands/Wait.h"

namespace Tessel {

void Wait::OnEnter() {
    mElapsed = 0;
    if (_duration <= 0)
        Continue();
}

void Wait::Tick(float deltaTime) {
    mElapsed += deltaTime;
    if (mElapsed >= _duration)
        Continue();
}

} // namespace Tessel
