/*
 * Reads the options' clock if one is set, else turns 100-nanosecond ticks into Unix milliseconds.
 */
#include "server/ServiceContext.h"

#include "runtime/Clock.h"

namespace Server {

std::int64_t ServiceContext::NowMs() const {
    if (mOptions.clockMs)
        return mOptions.clockMs();
    return (Runtime::Clock::UtcNowTicks() - Runtime::Clock::kUnixEpochTicks) / 10'000;
}

} // namespace Server
