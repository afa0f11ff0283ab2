#pragma once

#include <cstdint>

#include "runtime/DateTime.h"

namespace Talvorin {

class DateTimeExtensions {
public:
    // 1970-01-01 00:00:00 without a zone marker.
    static const Runtime::DateTime LinuxEpoch;

    static Runtime::TimeSpan TimeSince(const Runtime::DateTime& now, const Runtime::DateTime& then) {
        return now - then;
    }
    // Whole seconds of now minus then, rounded down.
    static std::int64_t SecondsSinceInt64(const Runtime::DateTime& now, const Runtime::DateTime& then);
};

} // namespace Talvorin
