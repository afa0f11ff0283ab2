#pragma once

#include <cstdint>
#include <string>

#include "runtime/DateTime.h"

namespace Talvorin {

class DateTimeAnalyticsExtensions {
public:
    // "yyyy-MM-dd HH:mm:ss.fff", invariant, no zone marker.
    static std::string FormattedForDatabaseStorage(const Runtime::DateTime& value);
    // Whole seconds since 1970-01-01 00:00, rounded down.
    static std::int64_t ToAnalyticsTimestamp(const Runtime::DateTime& value);
};

} // namespace Talvorin
