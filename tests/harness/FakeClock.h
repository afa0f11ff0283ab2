#pragma once
// A fake wall clock for tests: drives Runtime::Clock (UTC now) and the engine's real
// time (Time::RealtimeSinceStartup) from one value that only moves when told.

#include "runtime/TimeSpan.h"

#include <cstdint>

namespace Testing {

class FakeClock {
public:
    // 2026-01-15T12:00:00Z unless given; local offset 0 (UTC) unless given.
    explicit FakeClock(std::int64_t startUtcTicks = kDefaultStartTicks, std::int64_t localOffsetTicks = 0);
    ~FakeClock();
    FakeClock(const FakeClock&) = delete;
    FakeClock& operator=(const FakeClock&) = delete;

    std::int64_t UtcNowTicks() const { return mUtcTicks; }
    void SetUtcNowTicks(std::int64_t ticks) { mUtcTicks = ticks; }
    void SetLocalOffset(Runtime::TimeSpan offset) { mLocalOffsetTicks = offset.Ticks(); }
    void Advance(Runtime::TimeSpan delta) {
        mUtcTicks += delta.Ticks();
        mElapsedTicks += delta.Ticks();
    }
    // Real time since the clock was installed, in seconds.
    double ElapsedSeconds() const { return static_cast<double>(mElapsedTicks) / 1e7; }

    static constexpr std::int64_t kDefaultStartTicks = 639'040'752'000'000'000; // 2026-01-15T12:00:00Z

private:
    std::int64_t mUtcTicks;
    std::int64_t mLocalOffsetTicks;
    std::int64_t mElapsedTicks = 0;
};

} // namespace Testing
