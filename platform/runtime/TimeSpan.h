#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Runtime {

// A signed duration in 100-ns ticks, with the managed runtime's texts.
class TimeSpan {
public:
    static constexpr std::int64_t TicksPerMillisecond = 10'000;
    static constexpr std::int64_t TicksPerSecond = TicksPerMillisecond * 1000;
    static constexpr std::int64_t TicksPerMinute = TicksPerSecond * 60;
    static constexpr std::int64_t TicksPerHour = TicksPerMinute * 60;
    static constexpr std::int64_t TicksPerDay = TicksPerHour * 24;

    static const TimeSpan Zero;
    static const TimeSpan MinValue;
    static const TimeSpan MaxValue;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(std::int64_t ticks) : mTicks(ticks) {}
    constexpr TimeSpan(int hours, int minutes, int seconds)
        : mTicks(hours * TicksPerHour + minutes * TicksPerMinute + seconds * TicksPerSecond) {}
    constexpr TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds = 0)
        : mTicks(days * TicksPerDay + hours * TicksPerHour + minutes * TicksPerMinute + seconds * TicksPerSecond +
                 milliseconds * TicksPerMillisecond) {}

    // Like the managed runtime these round to the nearest millisecond; out-of-range values
    // saturate at MinValue/MaxValue and NaN gives Zero instead of raising.
    static TimeSpan FromDays(double value);
    static TimeSpan FromHours(double value);
    static TimeSpan FromMinutes(double value);
    static TimeSpan FromSeconds(double value);
    static TimeSpan FromMilliseconds(double value);
    static constexpr TimeSpan FromTicks(std::int64_t ticks) { return TimeSpan(ticks); }

    constexpr std::int64_t Ticks() const { return mTicks; }
    constexpr int Days() const { return static_cast<int>(mTicks / TicksPerDay); }
    constexpr int Hours() const { return static_cast<int>((mTicks / TicksPerHour) % 24); }
    constexpr int Minutes() const { return static_cast<int>((mTicks / TicksPerMinute) % 60); }
    constexpr int Seconds() const { return static_cast<int>((mTicks / TicksPerSecond) % 60); }
    constexpr int Milliseconds() const { return static_cast<int>((mTicks / TicksPerMillisecond) % 1000); }

    constexpr double TotalDays() const { return static_cast<double>(mTicks) / TicksPerDay; }
    constexpr double TotalHours() const { return static_cast<double>(mTicks) / TicksPerHour; }
    constexpr double TotalMinutes() const { return static_cast<double>(mTicks) / TicksPerMinute; }
    constexpr double TotalSeconds() const { return static_cast<double>(mTicks) / TicksPerSecond; }
    constexpr double TotalMilliseconds() const { return static_cast<double>(mTicks) / TicksPerMillisecond; }

    // Where the managed runtime raises on overflow these saturate at MinValue/MaxValue.
    constexpr TimeSpan Duration() const { return mTicks < 0 ? Negate() : *this; }
    constexpr TimeSpan Negate() const { return TimeSpan(mTicks == INT64_MIN ? INT64_MAX : -mTicks); }
    constexpr TimeSpan Add(TimeSpan other) const {
        std::int64_t sum = 0;
        if (__builtin_add_overflow(mTicks, other.mTicks, &sum)) {
            return TimeSpan(other.mTicks < 0 ? INT64_MIN : INT64_MAX);
        }
        return TimeSpan(sum);
    }
    constexpr TimeSpan Subtract(TimeSpan other) const {
        std::int64_t difference = 0;
        if (__builtin_sub_overflow(mTicks, other.mTicks, &difference)) {
            return TimeSpan(other.mTicks > 0 ? INT64_MIN : INT64_MAX);
        }
        return TimeSpan(difference);
    }

    constexpr TimeSpan operator-() const { return Negate(); }
    constexpr TimeSpan operator+(TimeSpan other) const { return Add(other); }
    constexpr TimeSpan operator-(TimeSpan other) const { return Subtract(other); }
    constexpr TimeSpan& operator+=(TimeSpan other) { return *this = Add(other); }
    constexpr TimeSpan& operator-=(TimeSpan other) { return *this = Subtract(other); }
    constexpr auto operator<=>(const TimeSpan&) const = default;

    // The constant "c" text: [-][d.]hh:mm:ss[.fffffff].
    std::string ToString() const;
    // "c"/"t"/"T", "g", "G", or a custom pattern (d, hh, mm, ss, f..., F..., '\' and quoted literals).
    // An invalid pattern gives an empty text.
    std::string ToString(std::string_view format) const;

    // Accepts the invariant general forms: [ws][-]{d | [d.]hh:mm[:ss[.fffffff]] | d:hh:mm:ss[.fffffff]}[ws].
    static bool TryParse(std::string_view text, TimeSpan& result);
    static std::optional<TimeSpan> Parse(std::string_view text);
    // Custom pattern parsing with the specifiers ToString(format) writes.
    static bool TryParseExact(std::string_view text, std::string_view format, TimeSpan& result);

private:
    std::int64_t mTicks = 0;
};

inline constexpr TimeSpan TimeSpan::Zero{0};
inline constexpr TimeSpan TimeSpan::MinValue{INT64_MIN};
inline constexpr TimeSpan TimeSpan::MaxValue{INT64_MAX};

} // namespace Runtime
