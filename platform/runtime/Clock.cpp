/*
 * Answers the time and the zone offset from a replaceable source, or from the system when none is
 * set. Readers copy the source under the mutex and call the copy after releasing it, so a source
 * may itself use the clock without deadlock.
 */
#include "runtime/Clock.h"

#include <chrono>
#include <ctime>
#include <mutex>

namespace Runtime {

namespace {

std::mutex gMutex;
std::function<std::int64_t()> gUtcSource;
std::function<std::int64_t()> gOffsetSource;

std::int64_t SystemUtcTicks() {
    using namespace std::chrono;
    auto sinceEpoch = duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
    // A tick is 100 ns, so one second of 1,000,000,000 ns becomes 10,000,000 ticks on top of the
    // epoch's own count.
    return Clock::kUnixEpochTicks + sinceEpoch / 100;
}

std::int64_t SystemOffsetTicks(std::time_t at) {
    std::tm local{};
    if (localtime_r(&at, &local) == nullptr) {
        return 0;
    }
    return static_cast<std::int64_t>(local.tm_gmtoff) * Clock::kTicksPerSecond;
}

} // namespace

std::int64_t Clock::UtcNowTicks() {
    std::function<std::int64_t()> source;
    {
        std::lock_guard lock(gMutex);
        source = gUtcSource;
    }
    return source ? source() : SystemUtcTicks();
}

std::int64_t Clock::LocalOffsetTicks() {
    std::function<std::int64_t()> source;
    {
        std::lock_guard lock(gMutex);
        source = gOffsetSource;
    }
    return source ? source() : SystemOffsetTicks(std::time(nullptr));
}

std::int64_t Clock::LocalOffsetTicksAt(std::int64_t utcTicks) {
    std::function<std::int64_t()> source;
    {
        std::lock_guard lock(gMutex);
        source = gOffsetSource;
    }
    // A replaced offset holds for every instant, so utcTicks plays no part while one is set.
    if (source) {
        return source();
    }
    auto seconds = (utcTicks - kUnixEpochTicks) / kTicksPerSecond;
    return SystemOffsetTicks(static_cast<std::time_t>(seconds));
}

void Clock::SetSource(std::function<std::int64_t()> utcTicks, std::function<std::int64_t()> localOffset) {
    // Both sources change under one lock, and leaving out localOffset clears an earlier one.
    std::lock_guard lock(gMutex);
    gUtcSource = std::move(utcTicks);
    gOffsetSource = std::move(localOffset);
}

void Clock::ResetSource() {
    std::lock_guard lock(gMutex);
    gUtcSource = nullptr;
    gOffsetSource = nullptr;
}

} // namespace Runtime
