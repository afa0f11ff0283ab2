#pragma once

#include "runtime/TimeSpan.h"

namespace Talvorin {

// A stopwatch on the frame loop's real time that keeps news passes apart.
class CooldownTimer {
public:
    explicit CooldownTimer(Runtime::TimeSpan cooldownInterval) : _cooldownInterval(cooldownInterval) {}
    // Counting already: nothing changes.
    void Start();
    void Reset();
    bool IsOnCooldown() const;

private:
    double Elapsed() const;

    Runtime::TimeSpan _cooldownInterval;
    bool mRunning = false;
    double mStartedAt = 0;
    double mElapsedBefore = 0;
};

} // namespace Talvorin
