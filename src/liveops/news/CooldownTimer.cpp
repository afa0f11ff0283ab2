/*
 * Measures real time from Start; an interval of 10 seconds holds at 9.9 and is over at 10. The
 * timer stays running after that, so a new cooldown needs Reset before Start.
 */
#include "liveops/news/CooldownTimer.h"

#include "engine/core/Time.h"

namespace Talvorin {

void CooldownTimer::Start() {
    if (mRunning)
        return;
    mRunning = true;
    mStartedAt = Engine::Time::RealtimeSinceStartupAsDouble();
}

void CooldownTimer::Reset() {
    mRunning = false;
    mElapsedBefore = 0;
}

double CooldownTimer::Elapsed() const {
    return mElapsedBefore + (mRunning ? Engine::Time::RealtimeSinceStartupAsDouble() - mStartedAt : 0.0);
}

bool CooldownTimer::IsOnCooldown() const { return mRunning && Elapsed() < _cooldownInterval.TotalSeconds(); }

} // namespace Talvorin
