#pragma once

#include "runtime/TimeSpan.h"

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Runtime {

enum class DateTimeKind { Unspecified, Utc, Local };

enum class DayOfWeek { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

// How parsing treats zone designators (the managed runtime's flags of the same names).
enum class DateTimeStyles : unsigned {
    None = 0,
    AdjustToUniversal = 1,
    AssumeLocal = 2,
    AssumeUniversal = 4,
    RoundtripKind = 8,
};
constexpr DateTimeStyles operator|(DateTimeStyles a, DateTimeStyles b) {
    return static_cast<DateTimeStyles>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool HasStyle(DateTimeStyles styles, DateTimeStyles flag) {
    return (static_cast<unsigned>(styles) & static_cast<unsigned>(flag)) != 0;
}

// A moment in 100-ns ticks since 0001-01-01 with a kind, texts in the invariant culture.
// Like the managed runtime, equality and ordering compare ticks only, not the kind.
// Constructors and Add* raise std::out_of_range outside 0001-01-01..9999-12-31 (as the managed
// runtime raises); TryCreate is the non-raising form.
class DateTime {
public:
    static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;
    static const DateTime MinValue;
    static const DateTime MaxValue;
    static const DateTime UnixEpoch; // 1970-01-01T00:00:00Z

    constexpr DateTime() = default;
    explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second,
             DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
             DateTimeKind kind = DateTimeKind::Unspecified);

    static std::optional<DateTime> TryCreate(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                                             int millisecond = 0, DateTimeKind kind = DateTimeKind::Unspecified);
    static DateTime SpecifyKind(DateTime value, DateTimeKind kind);

    // Read through Runtime::Clock.
    static DateTime UtcNow();
    static DateTime Now();
    static DateTime Today();

    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);

    static DateTime FromUnixSeconds(std::int64_t seconds);
    // Whole seconds since 1970-01-01 of the ticks as they stand (kind ignored), rounded down.
    std::int64_t ToUnixSeconds() const;
    std::int64_t ToUnixMilliseconds() const;

    constexpr std::int64_t Ticks() const { return mTicks; }
    constexpr DateTimeKind Kind() const { return mKind; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int Millisecond() const;
    Runtime::DayOfWeek DayOfWeek() const;
    int DayOfYear() const;
    DateTime Date() const;
    TimeSpan TimeOfDay() const;

    DateTime Add(TimeSpan value) const;
    DateTime Subtract(TimeSpan value) const;
    TimeSpan Subtract(DateTime value) const;
    DateTime AddTicks(std::int64_t value) const;
    // Fractional amounts round to the nearest millisecond, as the managed runtime does.
    DateTime AddMilliseconds(double value) const;
    DateTime AddSeconds(double value) const;
    DateTime AddMinutes(double value) const;
    DateTime AddHours(double value) const;
    DateTime AddDays(double value) const;
    DateTime AddMonths(int months) const;
    DateTime AddYears(int years) const;

    DateTime operator+(TimeSpan value) const { return Add(value); }
    DateTime operator-(TimeSpan value) const { return Subtract(value); }
    TimeSpan operator-(DateTime value) const { return Subtract(value); }
    DateTime& operator+=(TimeSpan value) { return *this = Add(value); }
    DateTime& operator-=(TimeSpan value) { return *this = Subtract(value); }
    constexpr bool operator==(const DateTime& other) const { return mTicks == other.mTicks; }
    constexpr std::strong_ordering operator<=>(const DateTime& other) const { return mTicks <=> other.mTicks; }

    // Unspecified counts as local for ToUniversalTime and as UTC for ToLocalTime; results clamp to the range.
    DateTime ToUniversalTime() const;
    DateTime ToLocalTime() const;

    // The invariant general text "MM/dd/yyyy HH:mm:ss".
    std::string ToString() const;
    // A standard format letter ("o", "s", "u", "d", "G", ...) or a custom pattern
    // (yyyy MM MMM dd ddd HH hh mm ss fff FFF tt K zzz, quotes, '\'). An invalid format gives "".
    std::string ToString(std::string_view format) const;

    // ISO 8601 forms (the "o" text, date only, with or without T, fraction, Z or offset) and the
    // invariant "MM/dd/yyyy[ HH:mm[:ss]][ AM|PM]". Zone handling follows styles:
    // None converts a stated zone to local time, RoundtripKind keeps Z as UTC.
    static bool TryParse(std::string_view text, DateTime& result, DateTimeStyles styles = DateTimeStyles::None);
    static std::optional<DateTime> Parse(std::string_view text, DateTimeStyles styles = DateTimeStyles::None);
    static bool TryParseExact(std::string_view text, std::string_view format, DateTime& result,
                              DateTimeStyles styles = DateTimeStyles::None);
    static std::optional<DateTime> ParseExact(std::string_view text, std::string_view format,
                                              DateTimeStyles styles = DateTimeStyles::None);

private:
    struct Unchecked {};
    constexpr DateTime(std::int64_t ticks, DateTimeKind kind, Unchecked) : mTicks(ticks), mKind(kind) {}

    std::int64_t mTicks = 0;
    DateTimeKind mKind = DateTimeKind::Unspecified;
};

inline constexpr DateTime DateTime::MinValue{0, DateTimeKind::Unspecified, DateTime::Unchecked{}};
inline constexpr DateTime DateTime::MaxValue{DateTime::MaxTicks, DateTimeKind::Unspecified, DateTime::Unchecked{}};
inline constexpr DateTime DateTime::UnixEpoch{621'355'968'000'000'000, DateTimeKind::Utc, DateTime::Unchecked{}};

} // namespace Runtime
