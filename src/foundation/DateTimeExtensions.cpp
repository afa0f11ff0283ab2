/*
 * Defines the epoch constant and second counts between two times.
 */
#include "foundation/DateTimeExtensions.h"

namespace Talvorin {

const Runtime::DateTime DateTimeExtensions::LinuxEpoch{1970, 1, 1, 0, 0, 0, Runtime::DateTimeKind::Unspecified};

std::int64_t DateTimeExtensions::SecondsSinceInt64(const Runtime::DateTime& now, const Runtime::DateTime& then) {
    std::int64_t ticks = (now - then).Ticks();
    std::int64_t seconds = ticks / Runtime::TimeSpan::TicksPerSecond;
    // Division truncates toward zero, so a negative remainder takes one more off: -1.5 seconds
    // gives -1, then -2, while exactly -2 stays -2.
    if (ticks % Runtime::TimeSpan::TicksPerSecond < 0) {
        --seconds;
    }
    return seconds;
}

} // namespace Talvorin
