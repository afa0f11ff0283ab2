/*
 * Converts durations between tick counts, floating-point units and text. Formatting splits the
 * ticks into an unsigned magnitude and a sign; parsing gathers numbers and hands them to Compose,
 * which checks their ranges and rebuilds the ticks. One pattern walker drives both custom
 * formatting and custom parsing, so the two accept the same grammar and differ only in their
 * callbacks. A failed parse leaves the caller's result untouched, because only a successful
 * Compose writes it.
 */
#include "runtime/TimeSpan.h"

#include "runtime/Ascii.h"

#include <cmath>
#include <vector>

namespace Runtime {

namespace {

// Comes to 10,675,199 whole days, an eight-digit number, which matches the eight digits allowed
// for days in patterns and parsing.
constexpr std::int64_t kMaxDays = INT64_MAX / TimeSpan::TicksPerDay;

TimeSpan Interval(double value, double millisecondsPerUnit) {
    // NaN fails every comparison below and would reach the integer cast, so it is dealt with
    // first.
    if (std::isnan(value)) {
        return TimeSpan::Zero;
    }
    // The cast below truncates toward zero, so adding half a unit with the value's sign rounds
    // halves away from zero: 1.5 ms gives 2 and -1.5 ms gives -2.
    double millis = value * millisecondsPerUnit + (value >= 0 ? 0.5 : -0.5);
    constexpr double kLimit = static_cast<double>(INT64_MAX / TimeSpan::TicksPerMillisecond);
    // Checked before the cast, since converting an out-of-range double to an integer is undefined.
    // Infinities end here too, and anything below the limit can be multiplied into ticks without
    // overflow.
    if (millis >= kLimit) {
        return TimeSpan::MaxValue;
    }
    if (millis <= -kLimit) {
        return TimeSpan::MinValue;
    }
    return TimeSpan(static_cast<std::int64_t>(millis) * TimeSpan::TicksPerMillisecond);
}

// Magnitude of the span split into parts; unsigned so MinValue has one too.
struct Parts {
    bool negative;
    std::uint64_t days;
    int hours, minutes, seconds;
    int fraction; // ticks within the second
};

Parts Split(std::int64_t ticks) {
    Parts p{};
    p.negative = ticks < 0;
    // Negates in unsigned arithmetic, because negating INT64_MIN as a signed value would overflow;
    // it gives 2^63 here.
    std::uint64_t m = p.negative ? ~static_cast<std::uint64_t>(ticks) + 1 : static_cast<std::uint64_t>(ticks);
    const auto perSecond = static_cast<std::uint64_t>(TimeSpan::TicksPerSecond);
    // For 1.5 seconds, 15,000,000 ticks, the fraction is 5,000,000 and one whole second remains to
    // be split further.
    p.fraction = static_cast<int>(m % perSecond);
    std::uint64_t totalSeconds = m / perSecond;
    p.seconds = static_cast<int>(totalSeconds % 60);
    p.minutes = static_cast<int>(totalSeconds / 60 % 60);
    p.hours = static_cast<int>(totalSeconds / 3600 % 24);
    p.days = totalSeconds / 86400;
    return p;
}

// The width is a minimum: 5 at width 2 gives "05", while 123 keeps its three digits.
void AppendPadded(std::string& out, std::uint64_t value, int width) {
    std::string digits = std::to_string(value);
    if (static_cast<int>(digits.size()) < width) {
        out.append(static_cast<std::size_t>(width) - digits.size(), '0');
    }
    out += digits;
}

// Pads to seven digits first so that leading zeros count, then cuts without rounding: 1,234,567
// ticks at three digits give "123", and 500,000 ticks at two give "05".
std::string FractionDigits(int fraction, int count) {
    std::string all;
    AppendPadded(all, static_cast<std::uint64_t>(fraction), 7);
    return all.substr(0, static_cast<std::size_t>(count));
}

// An all-zero text becomes empty, which callers use to drop the fraction altogether.
std::string TrimTrailingZeros(std::string digits) {
    while (!digits.empty() && digits.back() == '0') {
        digits.pop_back();
    }
    return digits;
}

// Walks a custom pattern, calling onField(letter, count) and onLiteral(text); false when malformed.
template <typename Field, typename Literal>
bool WalkCustom(std::string_view format, Field onField, Literal onLiteral) {
    for (std::size_t i = 0; i < format.size();) {
        char c = format[i];
        switch (c) {
        case 'd':
        case 'h':
        case 'm':
        case 's':
        case 'f':
        case 'F': {
            int n = Ascii::RunLength(format, i);
            // A fraction has at most seven digits because a tick is the seventh decimal of a
            // second.
            int limit = c == 'd' ? 8 : (c == 'f' || c == 'F') ? 7 : 2;
            if (n > limit || !onField(c, n)) {
                return false;
            }
            i += static_cast<std::size_t>(n);
            break;
        }
        case '\'':
        case '"': {
            // The closing quote must be of the same kind as the opening one, so one kind can stand
            // inside the other. A backslash has no special meaning between quotes.
            std::size_t end = format.find(c, i + 1);
            if (end == std::string_view::npos) {
                return false;
            }
            if (!onLiteral(format.substr(i + 1, end - i - 1))) {
                return false;
            }
            i = end + 1;
            break;
        }
        case '\\':
            if (i + 1 >= format.size() || !onLiteral(format.substr(i + 1, 1))) {
                return false;
            }
            i += 2;
            break;
        // The percent sign is only skipped, so "%h" acts like "h"; it fails at the end of the
        // pattern or before another percent sign.
        case '%':
            if (i + 1 >= format.size() || format[i + 1] == '%') {
                return false;
            }
            ++i;
            break;
        // Separators need quoting or a backslash as well: hh\:mm is valid, hh:mm is not.
        default: return false;
        }
    }
    return true;
}

// The digit count is kept beside the value because "5" and "05" are equal as numbers but differ as
// fractions.
struct Number {
    std::uint64_t value;
    int digits;
};

// Advances i past the digits it reads. It fails without moving i when there is no digit, and with
// i moved when there are more than maxDigits; TryParseExact relies on that difference. Callers
// pass at most 8, so the value can't overflow.
bool ReadNumber(std::string_view s, std::size_t& i, Number& out, int maxDigits) {
    std::size_t start = i;
    std::uint64_t v = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
        if (static_cast<int>(i - start) >= maxDigits) {
            return false;
        }
        v = v * 10 + static_cast<std::uint64_t>(s[i] - '0');
        ++i;
    }
    out = {v, static_cast<int>(i - start)};
    return out.digits > 0;
}

bool Compose(bool negative, std::uint64_t days, std::uint64_t hours, std::uint64_t minutes, std::uint64_t seconds,
             std::uint64_t fractionTicks, TimeSpan& result) {
    // Units don't carry over: 24 hours or 60 minutes are rejected, not turned into the next larger
    // unit.
    if (days > static_cast<std::uint64_t>(kMaxDays) || hours > 23 || minutes > 59 || seconds > 59) {
        return false;
    }
    const auto perSecond = static_cast<std::uint64_t>(TimeSpan::TicksPerSecond);
    // Cannot wrap: the day limit keeps this below 2^64.
    std::uint64_t ticks = (((days * 24 + hours) * 60 + minutes) * 60 + seconds) * perSecond + fractionTicks;
    // A negative span may be one tick larger in magnitude, which lets MinValue be parsed back from
    // its own text.
    std::uint64_t limit = static_cast<std::uint64_t>(INT64_MAX) + (negative ? 1 : 0);
    if (ticks > limit) {
        return false;
    }
    result = TimeSpan(negative ? static_cast<std::int64_t>(~ticks + 1) : static_cast<std::int64_t>(ticks));
    return true;
}

// Scales the digits to ticks by their position: "5" gives 5,000,000 and "05" gives 500,000.
// Expects at most seven digits.
std::uint64_t FractionTicks(Number n) {
    std::uint64_t v = n.value;
    for (int d = n.digits; d < 7; ++d) {
        v *= 10;
    }
    return v;
}

} // namespace

TimeSpan TimeSpan::FromDays(double value) { return Interval(value, 86'400'000.0); }
TimeSpan TimeSpan::FromHours(double value) { return Interval(value, 3'600'000.0); }
TimeSpan TimeSpan::FromMinutes(double value) { return Interval(value, 60'000.0); }
TimeSpan TimeSpan::FromSeconds(double value) { return Interval(value, 1000.0); }
TimeSpan TimeSpan::FromMilliseconds(double value) { return Interval(value, 1.0); }

std::string TimeSpan::ToString() const { return ToString("c"); }

std::string TimeSpan::ToString(std::string_view format) const {
    Parts p = Split(mTicks);
    std::string out;
    if (format.empty() || format == "c" || format == "t" || format == "T") {
        if (p.negative) {
            out += '-';
        }
        // Days appear only when present, and a non-zero fraction is written with all seven digits:
        // 26 hours give "1.02:00:00".
        if (p.days != 0) {
            out += std::to_string(p.days);
            out += '.';
        }
        AppendPadded(out, static_cast<std::uint64_t>(p.hours), 2);
        out += ':';
        AppendPadded(out, static_cast<std::uint64_t>(p.minutes), 2);
        out += ':';
        AppendPadded(out, static_cast<std::uint64_t>(p.seconds), 2);
        if (p.fraction != 0) {
            out += '.';
            AppendPadded(out, static_cast<std::uint64_t>(p.fraction), 7);
        }
        return out;
    }
    if (format == "g" || format == "G") {
        // The long form always writes days and seven decimals, the short one drops what is zero:
        // 90 minutes give "0:01:30:00.0000000" and "1:30:00".
        bool longForm = format == "G";
        if (p.negative) {
            out += '-';
        }
        if (longForm || p.days != 0) {
            out += std::to_string(p.days);
            out += ':';
        }
        AppendPadded(out, static_cast<std::uint64_t>(p.hours), longForm ? 2 : 1);
        out += ':';
        AppendPadded(out, static_cast<std::uint64_t>(p.minutes), 2);
        out += ':';
        AppendPadded(out, static_cast<std::uint64_t>(p.seconds), 2);
        std::string fraction =
            longForm ? FractionDigits(p.fraction, 7) : TrimTrailingZeros(FractionDigits(p.fraction, 7));
        if (!fraction.empty()) {
            out += '.';
            out += fraction;
        }
        return out;
    }
    // Custom patterns write magnitudes only: no sign is added, and hours are the remainder within
    // the day, so 26 hours under "hh" give "02".
    bool ok = WalkCustom(
        format,
        [&](char letter, int count) {
            switch (letter) {
            case 'd': AppendPadded(out, p.days, count); break;
            case 'h': AppendPadded(out, static_cast<std::uint64_t>(p.hours), count); break;
            case 'm': AppendPadded(out, static_cast<std::uint64_t>(p.minutes), count); break;
            case 's': AppendPadded(out, static_cast<std::uint64_t>(p.seconds), count); break;
            case 'f': out += FractionDigits(p.fraction, count); break;
            default: out += TrimTrailingZeros(FractionDigits(p.fraction, count)); break;
            }
            return true;
        },
        [&](std::string_view literal) {
            out += literal;
            return true;
        });
    // Text written before a malformed part is thrown away, so the caller gets no half-formatted
    // result.
    return ok ? out : std::string();
}

bool TimeSpan::TryParse(std::string_view text, TimeSpan& result) {
    std::string_view s = Ascii::Trim(text);
    std::size_t i = 0;
    bool negative = false;
    if (i < s.size() && s[i] == '-') {
        negative = true;
        ++i;
    }
    std::vector<Number> numbers;
    // Collects the separators in order; the resulting string identifies the layout once all
    // numbers are read.
    std::string separators;
    while (true) {
        Number n{};
        // The first number may be a day count of eight digits; later ones get seven, enough for a
        // fraction. The two-digit limit on clock fields is applied once the layout is known. A
        // trailing separator fails here, as no digit follows it.
        if (!ReadNumber(s, i, n, separators.size() == 0 ? 8 : 7)) {
            return false;
        }
        numbers.push_back(n);
        if (i == s.size()) {
            break;
        }
        if (s[i] != ':' && s[i] != '.') {
            return false;
        }
        separators += s[i++];
        // No layout has more than five numbers, so longer input is given up early.
        if (numbers.size() > 5) {
            return false;
        }
    }
    auto v = [&](std::size_t k) { return numbers[k].value; };
    auto twoDigitsAtMost = [&](std::size_t from, std::size_t to) {
        for (std::size_t k = from; k < to; ++k) {
            if (numbers[k].digits > 2) {
                return false;
            }
        }
        return true;
    };
    // A lone number means days: "5" is five days.
    if (separators.empty()) {
        return Compose(negative, v(0), 0, 0, 0, 0, result);
    }
    // Two numbers are hours and minutes, so "1:30" is 90 minutes and "24:00" fails; a full day is
    // "1.00:00".
    if (separators == ":") {
        return twoDigitsAtMost(0, 2) && Compose(negative, 0, v(0), v(1), 0, 0, result);
    }
    if (separators == "::") {
        return twoDigitsAtMost(0, 3) && Compose(negative, 0, v(0), v(1), v(2), 0, result);
    }
    // "1:02:03.5" arrives as 1, 2, 3, 5 and gives half a second as its fraction.
    if (separators == "::.") {
        return twoDigitsAtMost(0, 3) && Compose(negative, 0, v(0), v(1), v(2), FractionTicks(numbers[3]), result);
    }
    if (separators == ".:") {
        return twoDigitsAtMost(1, 3) && Compose(negative, v(0), v(1), v(2), 0, 0, result);
    }
    // With four numbers before any fraction, the first is days, whether a dot or a colon follows
    // it.
    if (separators == ".::" || separators == ":::") {
        return twoDigitsAtMost(1, 4) && Compose(negative, v(0), v(1), v(2), v(3), 0, result);
    }
    if (separators == ".::." || separators == ":::.") {
        return twoDigitsAtMost(1, 4) && Compose(negative, v(0), v(1), v(2), v(3), FractionTicks(numbers[4]), result);
    }
    return false;
}

std::optional<TimeSpan> TimeSpan::Parse(std::string_view text) {
    TimeSpan result;
    if (!TryParse(text, result)) {
        return std::nullopt;
    }
    return result;
}

bool TimeSpan::TryParseExact(std::string_view text, std::string_view format, TimeSpan& result) {
    // The standard letters don't enforce their own layout; each takes whatever TryParse takes.
    if (format.empty() || format == "c" || format == "t" || format == "T" || format == "g" || format == "G") {
        return TryParse(text, result);
    }
    std::size_t i = 0;
    // Units the pattern doesn't mention stay zero, and a unit named twice keeps its last value.
    std::uint64_t days = 0, hours = 0, minutes = 0, seconds = 0, fraction = 0;
    bool ok = WalkCustom(
        format,
        [&](char letter, int count) {
            Number n{};
            int maxDigits = letter == 'd' ? 8 : (letter == 'f' || letter == 'F') ? count : 2;
            std::size_t start = i;
            if (!ReadNumber(text, i, n, maxDigits)) {
                // An 'F' field may match nothing, but only if no digit stands there; too many
                // digits have moved i and are rejected.
                return letter == 'F' && i == start;
            }
            // "hh" needs two digits, while "h" takes one or two. An 'f' field needs exactly its
            // count, and 'd' at least its count.
            bool exact = letter == 'f' || (letter != 'd' && letter != 'F' && count == 2);
            if ((exact && n.digits != count) || (letter == 'd' && n.digits < count)) {
                return false;
            }
            switch (letter) {
            case 'd': days = n.value; break;
            case 'h': hours = n.value; break;
            case 'm': minutes = n.value; break;
            case 's': seconds = n.value; break;
            default: fraction = FractionTicks(n); break;
            }
            return true;
        },
        [&](std::string_view literal) {
            // i only advances over matched text and so never exceeds its size, which substr
            // requires.
            if (text.substr(i, literal.size()) != literal) {
                return false;
            }
            i += literal.size();
            return true;
        });
    // The whole text must be used up, with no trimming, and the result is never negative because
    // custom patterns carry no sign.
    return ok && i == text.size() && Compose(false, days, hours, minutes, seconds, fraction, result);
}

} // namespace Runtime
