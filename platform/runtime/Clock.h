#pragma once

#include <cstdint>
#include <functional>

namespace Runtime {

// The one wall clock every layer reads, so tests and the engine's fake clock can drive time.
class Clock {
public:
    // 100-ns ticks since 0001-01-01T00:00:00 UTC.
    static std::int64_t UtcNowTicks();
    // Offset of the local time zone from UTC right now, in ticks.
    static std::int64_t LocalOffsetTicks();
    // Offset of the local time zone at a given UTC instant (differs from now across daylight saving).
    static std::int64_t LocalOffsetTicksAt(std::int64_t utcTicks);

    // An empty localOffset keeps the system's time zone.
    static void SetSource(std::function<std::int64_t()> utcTicks, std::function<std::int64_t()> localOffset = {});
    static void ResetSource();

    static constexpr std::int64_t kTicksPerSecond = 10'000'000;
    // Ticks from 0001-01-01 to the Unix epoch.
    static constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;
};

} // namespace Runtime
