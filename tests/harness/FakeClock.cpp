/*
 * Feeds the process-wide time sources from one object's members. The installed lambdas hold
 * `this`, so the destructor must take them out before those members are gone.
 */
#include "tests/harness/FakeClock.h"

#include "engine/core/Time.h"
#include "runtime/Clock.h"

namespace Testing {

FakeClock::FakeClock(std::int64_t startUtcTicks, std::int64_t localOffsetTicks)
    : mUtcTicks(startUtcTicks), mLocalOffsetTicks(localOffsetTicks) {
    Runtime::Clock::SetSource([this] { return mUtcTicks; }, [this] { return mLocalOffsetTicks; });
    Engine::Time::SetRealtimeSource([this] { return ElapsedSeconds(); });
}

FakeClock::~FakeClock() {
    Runtime::Clock::ResetSource();
    Engine::Time::SetRealtimeSource({});
}

} // namespace Testing
