/*
 * Turns date-times into text or epoch seconds for analytics; the text uses the value as given,
 * with no time-zone conversion.
 */
#include "core/analytics/DateTimeAnalyticsExtensions.h"

#include "foundation/DateTimeExtensions.h"

namespace Talvorin {

std::string DateTimeAnalyticsExtensions::FormattedForDatabaseStorage(const Runtime::DateTime& value) {
    return value.ToString("yyyy-MM-dd HH:mm:ss.fff");
}

std::int64_t DateTimeAnalyticsExtensions::ToAnalyticsTimestamp(const Runtime::DateTime& value) {
    // One day after the epoch gives 86400.
    return DateTimeExtensions::SecondsSinceInt64(value, DateTimeExtensions::LinuxEpoch);
}

} // namespace Talvorin
