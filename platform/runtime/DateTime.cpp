/*
 * Keeps a moment as a count of 100-ns ticks from 0001-01-01 plus a kind, and does the calendar
 * arithmetic, formatting and parsing on that count. Calendar fields are not stored: they are split
 * out of the ticks on demand and joined back through the same month tables. Parsing runs in two
 * stages, a reader that fills a scratch record from the text and a resolver that validates it,
 * applies zone and styles and writes the result. Conversions between kinds take their offsets from
 * the shared clock. Steps whose ticks are already known to be in range use the unchecked
 * constructor, while other input is range-checked first.
 */
#include "runtime/DateTime.h"

#include "runtime/Ascii.h"
#include "runtime/Clock.h"

#include <array>
#include <cmath>
#include <stdexcept>

namespace Runtime {

namespace {

constexpr std::int64_t kTicksPerDay = TimeSpan::TicksPerDay;
// 3,652,059 days of 86,400,000 ms each. It bounds the Add methods that take a double before their
// value is turned into ticks.
constexpr std::int64_t kMaxMillis = 315'537'897'600'000; // days to year 10000 in milliseconds

// Entry m is the number of days before month m + 1. The thirteenth entry, the whole year, lets
// December's length be found by the same subtraction as the others.
constexpr std::array<int, 13> kDaysToMonth365 = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
constexpr std::array<int, 13> kDaysToMonth366 = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};

constexpr std::array<const char*, 12> kMonthNames = {"January",   "February", "March",    "April",
                                                     "May",       "June",     "July",     "August",
                                                     "September", "October",  "November", "December"};
constexpr std::array<const char*, 12> kMonthAbbreviations = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                             "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
// Sunday comes first because the tables are indexed with the value of DayOfWeek().
constexpr std::array<const char*, 7> kDayNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                  "Thursday", "Friday", "Saturday"};
constexpr std::array<const char*, 7> kDayAbbreviations = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

constexpr std::string_view kRoundTripPattern = "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffffK";

struct DateParts {
    int year, month, day, dayOfYear;
};

// Peels whole 400-, 100-, 4- and 1-year cycles off the day number, which hold 146097, 36524, 1461
// and 365 days, then finds the month in the table. Ticks must lie within the valid range.
DateParts SplitDate(std::int64_t ticks) {
    auto n = static_cast<int>(ticks / kTicksPerDay);
    int y400 = n / 146097;
    n -= y400 * 146097;
    int y100 = n / 36524;
    // The last day of a 400-year cycle, day 146096, divides by 36524 to give 4, but it still
    // belongs to the fourth century, so the quotient is held at 3.
    if (y100 == 4) {
        y100 = 3;
    }
    n -= y100 * 36524;
    int y4 = n / 1461;
    n -= y4 * 1461;
    int y1 = n / 365;
    // The same happens on 31 December of a leap year: day 1460 of the four-year cycle gives 4, and
    // without the cap it would land in the following year.
    if (y1 == 4) {
        y1 = 3;
    }
    DateParts p{};
    p.year = y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1;
    n -= y1 * 365;
    p.dayOfYear = n + 1;
    // The fourth year of a cycle is leap, except in the century's last cycle (y4 is 24), where it
    // is leap only in the fourth century. So 2000 is leap and 1900 is not.
    bool leap = y1 == 3 && (y4 != 24 || y100 == 3);
    const auto& days = leap ? kDaysToMonth366 : kDaysToMonth365;
    // Dividing by 32 gives a first guess that is never past the right month, so the loop only
    // steps forward. Day 59 of a leap year starts at month 2; 59 is below 60, so it stays there,
    // and the day is 59 - 31 + 1 = 29 February.
    int m = (n >> 5) + 1;
    while (n >= days[static_cast<std::size_t>(m)]) {
        ++m;
    }
    p.month = m;
    p.day = n - days[static_cast<std::size_t>(m - 1)] + 1;
    return p;
}

// The month is checked before DaysInMonth is asked, and the year limits keep the ticks within
// four-digit years.
bool ValidDate(int year, int month, int day) {
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= DateTime::DaysInMonth(year, month);
}

// Counts the days of the full years before this one, with their leap days, then the days into the
// year. For 1970-01-01 that is 718685 + 492 - 19 + 4 = 719162 days, which is
// Clock::kUnixEpochTicks once multiplied. Arguments must have passed ValidDate, since the month
// indexes the table directly.
std::int64_t DateToTicks(int year, int month, int day) {
    const auto& days = DateTime::IsLeapYear(year) ? kDaysToMonth366 : kDaysToMonth365;
    std::int64_t y = year - 1;
    std::int64_t n = y * 365 + y / 4 - y / 100 + y / 400 + days[static_cast<std::size_t>(month - 1)] + day - 1;
    return n * kTicksPerDay;
}

// Second 60 and hour 24 are refused, so a leap second or an end-of-day "24:00" does not parse.
bool ValidTime(int hour, int minute, int second, int millisecond) {
    return hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60 && millisecond >= 0 &&
           millisecond < 1000;
}

std::int64_t TimeToTicks(int hour, int minute, int second, int millisecond) {
    return hour * TimeSpan::TicksPerHour + minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond +
           millisecond * TimeSpan::TicksPerMillisecond;
}

// Used where a zone offset or the clock could push a value past either end: the result then stops
// at the limit instead of throwing.
std::int64_t Clamp(std::int64_t ticks) {
    return ticks < 0 ? 0 : ticks > DateTime::MaxTicks ? DateTime::MaxTicks : ticks;
}

[[noreturn]] void OutOfRange(const char* what) { throw std::out_of_range(what); }

// Width is a minimum, never a cut: 7 at width 2 gives "07", while 2024 at width 3 stays "2024". A
// minus sign goes before the zeros and is not counted in the width.
void AppendPadded(std::string& out, long long value, int width) {
    if (value < 0) {
        out += '-';
        value = -value;
    }
    std::string digits = std::to_string(value);
    if (static_cast<int>(digits.size()) < width) {
        out.append(static_cast<std::size_t>(width) - digits.size(), '0');
    }
    out += digits;
}

// Writes the sign first and works on the magnitude, so hours and minutes cannot each carry a sign.
// With a length of 3, minus five and a half hours becomes "-05:30"; lengths 1 and 2 give "-5" and
// "-05" and drop the minutes.
void AppendOffset(std::string& out, std::int64_t offsetTicks, int tokenLength) {
    out += offsetTicks < 0 ? '-' : '+';
    std::int64_t magnitude = offsetTicks < 0 ? -offsetTicks : offsetTicks;
    auto hours = magnitude / TimeSpan::TicksPerHour;
    auto minutes = magnitude / TimeSpan::TicksPerMinute % 60;
    AppendPadded(out, hours, tokenLength == 1 ? 1 : 2);
    if (tokenLength >= 3) {
        out += ':';
        AppendPadded(out, minutes, 2);
    }
}

// Turns a one-letter standard format into the custom pattern that both the formatter and the exact
// parser understand. An unknown letter yields nothing, which the callers report as failure.
std::optional<std::string_view> ExpandStandard(char letter) {
    switch (letter) {
    case 'd': return "MM/dd/yyyy";
    case 'D': return "dddd, dd MMMM yyyy";
    case 'f': return "dddd, dd MMMM yyyy HH:mm";
    case 'F': return "dddd, dd MMMM yyyy HH:mm:ss";
    case 'g': return "MM/dd/yyyy HH:mm";
    case 'G': return "MM/dd/yyyy HH:mm:ss";
    case 'm':
    case 'M': return "MMMM dd";
    case 'o':
    case 'O': return kRoundTripPattern;
    case 'r':
    case 'R': return "ddd, dd MMM yyyy HH':'mm':'ss 'GMT'";
    case 's': return "yyyy'-'MM'-'dd'T'HH':'mm':'ss";
    case 't': return "HH:mm";
    case 'T': return "HH:mm:ss";
    case 'u': return "yyyy'-'MM'-'dd HH':'mm':'ss'Z'";
    case 'U': return "dddd, dd MMMM yyyy HH:mm:ss";
    case 'y':
    case 'Y': return "yyyy MMMM";
    default: return std::nullopt;
    }
}

std::int64_t LocalOffsetOf(const DateTime& value) {
    // For a local or unspecified wall time, the offset in force at roughly that moment.
    std::int64_t guess = value.Ticks() - Clock::LocalOffsetTicks();
    return Clock::LocalOffsetTicksAt(value.Kind() == DateTimeKind::Utc ? value.Ticks() : guess);
}

// Walks the pattern one run of equal letters at a time, where the run's length picks the width or
// the form. Returns false on a malformed pattern, possibly with part of the text already in out,
// so the caller must discard it.
bool FormatCustom(const DateTime& value, std::string_view format, std::string& out) {
    DateParts date = SplitDate(value.Ticks());
    std::int64_t timeOfDay = value.Ticks() % kTicksPerDay;
    int hour = static_cast<int>(timeOfDay / TimeSpan::TicksPerHour);
    int minute = static_cast<int>(timeOfDay / TimeSpan::TicksPerMinute % 60);
    int second = static_cast<int>(timeOfDay / TimeSpan::TicksPerSecond % 60);
    auto fraction = static_cast<long long>(timeOfDay % TimeSpan::TicksPerSecond);

    for (std::size_t i = 0; i < format.size();) {
        char c = format[i];
        // Cases that treat each character on its own set n back to 1, and the quote and backslash
        // cases move i themselves and continue, so the shared step at the bottom does not run for
        // them.
        int n = Ascii::RunLength(format, i);
        switch (c) {
        case 'y':
            if (n <= 2) {
                AppendPadded(out, date.year % 100, n);
            } else {
                AppendPadded(out, date.year, n);
            }
            break;
        case 'M':
            if (n <= 2) {
                AppendPadded(out, date.month, n);
            } else {
                out += (n == 3 ? kMonthAbbreviations : kMonthNames)[static_cast<std::size_t>(date.month - 1)];
            }
            break;
        case 'd':
            if (n <= 2) {
                AppendPadded(out, date.day, n);
            } else {
                auto dow = static_cast<std::size_t>(value.DayOfWeek());
                out += (n == 3 ? kDayAbbreviations : kDayNames)[dow];
            }
            break;
        case 'h': {
            // Hours 0 and 12 both leave 0 here and are shown as 12; 13 is shown as 1.
            int h12 = hour % 12;
            AppendPadded(out, h12 == 0 ? 12 : h12, n >= 2 ? 2 : 1);
            break;
        }
        case 'H': AppendPadded(out, hour, n >= 2 ? 2 : 1); break;
        case 'm': AppendPadded(out, minute, n >= 2 ? 2 : 1); break;
        case 's': AppendPadded(out, second, n >= 2 ? 2 : 1); break;
        case 'f':
        case 'F': {
            if (n > 7) {
                return false;
            }
            // The fraction is padded to seven digits and then cut, not rounded: 2,500,000 ticks
            // become "2500000", and "fff" keeps "250".
            std::string digits;
            AppendPadded(digits, fraction, 7);
            digits.resize(static_cast<std::size_t>(n));
            if (c == 'F') {
                while (!digits.empty() && digits.back() == '0') {
                    digits.pop_back();
                }
                // When 'F' has nothing left to print, the dot before it goes too, so "ss.FFF" on a
                // whole second gives "05" and not "05.".
                if (digits.empty() && !out.empty() && out.back() == '.') {
                    out.pop_back();
                }
            }
            out += digits;
            break;
        }
        case 't': out += n == 1 ? std::string(hour < 12 ? "A" : "P") : std::string(hour < 12 ? "AM" : "PM"); break;
        case 'g': out += "A.D."; break;
        // Utc writes Z, Local writes its offset with minutes, and Unspecified writes nothing, so
        // the kind can be read back from the text.
        case 'K':
            if (value.Kind() == DateTimeKind::Utc) {
                out += 'Z';
            } else if (value.Kind() == DateTimeKind::Local) {
                AppendOffset(out, LocalOffsetOf(value), 3);
            }
            n = 1;
            break;
        case 'z': AppendOffset(out, LocalOffsetOf(value), n > 3 ? 3 : n); break;
        case ':':
            out += ':';
            n = 1;
            break;
        case '/':
            out += '/';
            n = 1;
            break;
        case '\'':
        case '"': {
            std::size_t end = i + 1;
            std::string literal;
            while (end < format.size() && format[end] != c) {
                // A backslash inside quotes takes the next character as it is, which lets the
                // literal contain its own quote mark.
                if (format[end] == '\\' && end + 1 < format.size()) {
                    ++end;
                }
                literal += format[end++];
            }
            // The closing quote was never found.
            if (end >= format.size()) {
                return false;
            }
            out += literal;
            i = end + 1;
            continue;
        }
        case '\\':
            if (i + 1 >= format.size()) {
                return false;
            }
            out += format[i + 1];
            i += 2;
            continue;
        // The percent sign is skipped and the next letter handled normally. It lets a single
        // letter be used as a custom pattern: "d" alone is a standard format, but "%d" is the day
        // without padding.
        case '%':
            if (i + 1 >= format.size() || format[i + 1] == '%') {
                return false;
            }
            n = 1;
            break;
        default:
            out += c;
            n = 1;
            break;
        }
        i += static_cast<std::size_t>(n);
    }
    return true;
}

// ---- parsing -------------------------------------------------------------------------------

struct Cursor {
    std::string_view s;
    std::size_t i = 0;

    bool AtEnd() const { return i >= s.size(); }
    bool Peek(char c) const { return i < s.size() && s[i] == c; }
    bool Take(char c) {
        if (Peek(c)) {
            ++i;
            return true;
        }
        return false;
    }
    // Reads between minDigits and maxDigits decimal digits.
    bool Digits(int minDigits, int maxDigits, int& value, int* count = nullptr) {
        int n = 0;
        value = 0;
        // Takes as many digits as it may before checking the minimum, so a following field that
        // needs some of those digits will not get them.
        while (i < s.size() && n < maxDigits && s[i] >= '0' && s[i] <= '9') {
            value = value * 10 + (s[i] - '0');
            ++i;
            ++n;
        }
        if (count != nullptr) {
            *count = n;
        }
        return n >= minDigits;
    }
    void SkipSpaces() {
        while (i < s.size() && Ascii::IsSpace(s[i])) {
            ++i;
        }
    }
};

// None means the text named no zone, which leaves the choice to the styles; Utc and Offset fix the
// instant by themselves.
enum class Zone { None, Utc, Offset };

// What the text said, before any range check. The defaults stand for parts that the text or
// pattern left out, so a date alone means midnight.
struct Fields {
    int year = 1, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0;
    std::int64_t fraction = 0; // ticks
    // The exact parser also stores -2 here, for a twelve-hour field that has no designator so far.
    int pm = -1;               // -1 no designator, 0 AM, 1 PM
    Zone zone = Zone::None;
    std::int64_t offset = 0; // ticks, local = utc + offset
    bool hasDate = true;
};

// Reads digits after the decimal point as ticks. Digits beyond the seventh are consumed and
// dropped, short input is scaled up ("25" becomes 2,500,000), and more than maxDigits fails. With
// no digit at all it fails without moving the cursor, which the 'F' case of ParseCustom depends
// on.
bool ReadFraction(Cursor& c, std::int64_t& ticks, int maxDigits) {
    int digits = 0;
    std::int64_t value = 0;
    while (!c.AtEnd() && c.s[c.i] >= '0' && c.s[c.i] <= '9') {
        if (digits < 7) {
            value = value * 10 + (c.s[c.i] - '0');
        }
        ++digits;
        ++c.i;
        if (digits > maxDigits) {
            return false;
        }
    }
    if (digits == 0) {
        return false;
    }
    for (int d = digits; d < 7; ++d) {
        value *= 10;
    }
    ticks = value;
    return true;
}

// Accepts "+5", "+05" and "+05:30" in both modes. The compact "+0530" has its minutes read only
// when requireColon is false; with it set, those digits stay unread for whatever comes next.
bool ReadOffset(Cursor& c, Fields& f, bool requireColon) {
    bool negative = c.Peek('-');
    if (!c.Take('+') && !c.Take('-')) {
        return false;
    }
    int hours = 0, minutes = 0, count = 0;
    if (!c.Digits(1, 2, hours, &count)) {
        return false;
    }
    if (c.Take(':')) {
        if (!c.Digits(2, 2, minutes)) {
            return false;
        }
    } else if (count == 2 && !requireColon && !c.AtEnd()) {
        if (!c.Digits(2, 2, minutes)) {
            return false;
        }
    }
    if (hours > 14 || minutes > 59) {
        return false;
    }
    f.zone = Zone::Offset;
    // The sign is applied after hours and minutes are added, so "-05:30" is minus 330 minutes and
    // not minus 270.
    f.offset = (hours * TimeSpan::TicksPerHour + minutes * TimeSpan::TicksPerMinute) * (negative ? -1 : 1);
    return true;
}

// Having no zone is a success that leaves Zone::None. Anything left that is not Z, GMT or a signed
// offset fails.
bool ReadZone(Cursor& c, Fields& f) {
    c.SkipSpaces();
    if (c.AtEnd()) {
        return true;
    }
    if (c.Take('Z') || c.Take('z')) {
        f.zone = Zone::Utc;
        return true;
    }
    if (Ascii::StartsWithIgnoreCase(c.s.substr(c.i), "GMT")) {
        c.i += 3;
        f.zone = Zone::Utc;
        return true;
    }
    return ReadOffset(c, f, false);
}

// The designator is optional, so this returns true either way and leaves pm at -1 when there is
// none. The result exists so that the call fits the chain in ParseGeneral.
bool ReadDesignator(Cursor& c, Fields& f) {
    c.SkipSpaces();
    std::string_view rest = c.s.substr(c.i);
    if (Ascii::StartsWithIgnoreCase(rest, "AM") || Ascii::StartsWithIgnoreCase(rest, "PM")) {
        f.pm = Ascii::ToLower(rest[0]) == 'p' ? 1 : 0;
        c.i += 2;
    }
    return true;
}

// Needs hours and minutes; seconds, and a fraction after them, are optional. The values are only
// digit counts at this point: "99:99" passes here and is refused by Resolve.
bool ReadTime(Cursor& c, Fields& f) {
    if (!c.Digits(1, 2, f.hour) || !c.Take(':') || !c.Digits(2, 2, f.minute)) {
        return false;
    }
    if (c.Take(':')) {
        if (!c.Digits(2, 2, f.second)) {
            return false;
        }
        if (c.Take('.') && !ReadFraction(c, f.fraction, 16)) {
            return false;
        }
    }
    return true;
}

// The number of digits in the first field decides the layout: four mean year first with '-' or
// '/', one or two mean month/day/year with slashes only. Three digits, or a short field followed
// by a dash, fail.
bool ParseGeneral(std::string_view text, Fields& f) {
    Cursor c{Ascii::Trim(text)};
    int first = 0, count = 0;
    if (!c.Digits(1, 4, first, &count)) {
        return false;
    }
    if (count == 4 && (c.Peek('-') || c.Peek('/'))) {
        char sep = c.s[c.i++];
        f.year = first;
        // The second separator must match the first, so "2024-01/02" is refused.
        if (!c.Digits(1, 2, f.month) || !c.Take(sep) || !c.Digits(1, 2, f.day)) {
            return false;
        }
    } else if (count <= 2 && c.Take('/')) {
        f.month = first;
        if (!c.Digits(1, 2, f.day) || !c.Take('/') || !c.Digits(4, 4, f.year)) {
            return false;
        }
    } else {
        return false;
    }
    if (c.AtEnd()) {
        return true;
    }
    // Either a 'T' or at least one space must part the date from the time. The end of the text was
    // ruled out above, so reading the character at the cursor is in bounds.
    if (!c.Take('T')) {
        if (!Ascii::IsSpace(c.s[c.i])) {
            return false;
        }
        c.SkipSpaces();
    }
    if (!ReadTime(c, f) || !ReadDesignator(c, f) || !ReadZone(c, f)) {
        return false;
    }
    c.SkipSpaces();
    return c.AtEnd();
}

// Runs through the pattern in the same way as FormatCustom, but consumes matching text instead of
// writing it. Text left over after the pattern ends is a failure, and surrounding spaces are not
// trimmed.
bool ParseCustom(std::string_view text, std::string_view format, Fields& f) {
    Cursor c{text};
    bool yearSeen = false;
    for (std::size_t i = 0; i < format.size();) {
        char ch = format[i];
        int n = Ascii::RunLength(format, i);
        // A view of the text taken before this specifier is read. It does not follow the cursor,
        // so it is valid only for looking at what comes first.
        std::string_view rest = c.s.substr(c.i);
        switch (ch) {
        case 'y': {
            int count = 0;
            if (!c.Digits(n <= 2 ? 1 : n, n <= 2 ? 2 : (n > 4 ? n : 4), f.year, &count)) {
                return false;
            }
            if (n <= 2) {
                // Two-digit years below 30 fall in the 2000s and the others in the 1900s: 29 gives
                // 2029, 30 gives 1930.
                f.year += f.year < 30 ? 2000 : 1900;
            }
            yearSeen = true;
            break;
        }
        case 'M':
            if (n <= 2) {
                if (!c.Digits(n, 2, f.month)) {
                    return false;
                }
            } else {
                bool found = false;
                // The test happens before the decrement, so the body sees 11 down to 0 and the
                // unsigned index cannot wrap inside it. No name in either table is a prefix of
                // another, so the direction does not change the match.
                for (std::size_t m = 12; m-- > 0 && !found;) {
                    std::string_view name = (n == 3 ? kMonthAbbreviations : kMonthNames)[m];
                    if (Ascii::StartsWithIgnoreCase(rest, name)) {
                        f.month = static_cast<int>(m) + 1;
                        c.i += name.size();
                        found = true;
                    }
                }
                if (!found) {
                    return false;
                }
            }
            break;
        case 'd':
            if (n <= 2) {
                if (!c.Digits(n, 2, f.day)) {
                    return false;
                }
            } else {
                bool found = false;
                for (std::size_t d = 0; d < 7 && !found; ++d) {
                    // The weekday name moves the cursor but sets no field; the date comes from the
                    // other specifiers.
                    std::string_view name = (n == 3 ? kDayAbbreviations : kDayNames)[d];
                    if (Ascii::StartsWithIgnoreCase(rest, name)) {
                        c.i += name.size();
                        found = true;
                    }
                }
                if (!found) {
                    return false;
                }
            }
            break;
        case 'h':
        case 'H':
            if (!c.Digits(n >= 2 ? 2 : 1, 2, f.hour)) {
                return false;
            }
            // Marks the hour as twelve-hour only if no designator was read yet, so that 't' works
            // both before and after 'h'. A later 't' overwrites the mark.
            if (ch == 'h' && f.pm < 0) {
                f.pm = -2; // twelve-hour clock without a designator yet
            }
            break;
        case 'm':
            if (!c.Digits(n >= 2 ? 2 : 1, 2, f.minute)) {
                return false;
            }
            break;
        case 's':
            if (!c.Digits(n >= 2 ? 2 : 1, 2, f.second)) {
                return false;
            }
            break;
        case 'f':
        case 'F': {
            if (n > 7) {
                return false;
            }
            std::size_t start = c.i;
            if (!ReadFraction(c, f.fraction, n)) {
                // 'F' stands for optional digits: none at all is fine, as long as the cursor has
                // not moved. A fraction longer than the run did move it and still fails.
                if (ch == 'F' && c.i == start) {
                    break;
                }
                return false;
            }
            // 'f' needs exactly as many digits as the run has letters, so "fff" takes "250" but
            // not "25".
            if (ch == 'f' && static_cast<int>(c.i - start) != n) {
                return false;
            }
            break;
        }
        case 't':
            if (n == 1 ? (Ascii::StartsWithIgnoreCase(rest, "A") || Ascii::StartsWithIgnoreCase(rest, "P"))
                       : (Ascii::StartsWithIgnoreCase(rest, "AM") || Ascii::StartsWithIgnoreCase(rest, "PM"))) {
                f.pm = Ascii::ToLower(rest[0]) == 'p' ? 1 : 0;
                c.i += n == 1 ? 1 : 2;
            } else {
                return false;
            }
            break;
        // Z, a signed offset or nothing are all accepted, mirroring the three kinds that the
        // formatter writes.
        case 'K':
            n = 1;
            if (c.Take('Z')) {
                f.zone = Zone::Utc;
            } else if ((c.Peek('+') || c.Peek('-')) && !ReadOffset(c, f, true)) {
                return false;
            }
            break;
        case 'z':
            if (!ReadOffset(c, f, n >= 3)) {
                return false;
            }
            break;
        case '\'':
        case '"': {
            std::size_t end = format.find(ch, i + 1);
            if (end == std::string_view::npos) {
                return false;
            }
            std::string_view literal = format.substr(i + 1, end - i - 1);
            if (rest.substr(0, literal.size()) != literal) {
                return false;
            }
            c.i += literal.size();
            i = end + 1;
            continue;
        }
        case '\\':
            if (i + 1 >= format.size() || !c.Take(format[i + 1])) {
                return false;
            }
            i += 2;
            continue;
        case '%': n = 1; break;
        default:
            n = 1;
            if (Ascii::IsSpace(ch)) {
                if (!c.Take(ch)) {
                    return false;
                }
            } else if (!c.Take(ch)) {
                return false;
            }
            break;
        }
        i += static_cast<std::size_t>(n);
    }
    f.hasDate = yearSeen;
    return c.AtEnd();
}

// Turns the fields into a value, checking every range the readers left open. The result is
// assigned only on the paths that return true, so a failed parse leaves the caller's value as it
// was.
bool Resolve(const Fields& f, DateTimeStyles styles, DateTime& result) {
    int hour = f.hour;
    if (f.pm >= 0) {
        // With a designator the hour must be 1 to 12, except that 0 is let through with AM. Then
        // 12 AM becomes 0, 12 PM stays 12 and 5 PM becomes 17; "13 PM" is refused.
        if (hour < 1 || hour > 12) {
            if (!(hour == 0 && f.pm == 0)) {
                return false;
            }
        }
        hour = hour % 12 + (f.pm == 1 ? 12 : 0);
    } else if (f.pm == -2 && (hour < 1 || hour > 12)) {
        return false;
    } else if (f.pm == -2) {
        hour %= 12;
    }
    if (!ValidDate(f.year, f.month, f.day) || !ValidTime(hour, f.minute, f.second, 0)) {
        return false;
    }
    // The fraction is below one second, since its readers keep at most seven digits, so adding it
    // cannot carry into the next second.
    std::int64_t ticks = DateToTicks(f.year, f.month, f.day) + TimeToTicks(hour, f.minute, f.second, 0) + f.fraction;

    bool adjustToUniversal = HasStyle(styles, DateTimeStyles::AdjustToUniversal);
    if (f.zone == Zone::None) {
        // Text without a zone takes its meaning from the styles, and AssumeUniversal wins if both
        // are given. With neither, the wall time is kept as Unspecified and AdjustToUniversal has
        // no effect.
        if (HasStyle(styles, DateTimeStyles::AssumeUniversal)) {
            DateTime utc(ticks, DateTimeKind::Utc);
            result = adjustToUniversal ? utc : utc.ToLocalTime();
        } else if (HasStyle(styles, DateTimeStyles::AssumeLocal)) {
            DateTime local(ticks, DateTimeKind::Local);
            result = adjustToUniversal ? local.ToUniversalTime() : local;
        } else {
            result = DateTime(ticks, DateTimeKind::Unspecified);
        }
        return true;
    }
    // Local time is UTC plus offset, so the offset is subtracted: 02:00 at +05:30 is 20:30 UTC the
    // day before. Near either end of the calendar this can leave the valid range, hence the check.
    std::int64_t utcTicks = ticks - f.offset;
    if (utcTicks < 0 || utcTicks > DateTime::MaxTicks) {
        return false;
    }
    DateTime utc(utcTicks, DateTimeKind::Utc);
    // RoundtripKind keeps only a text marked as UTC in that kind; one with a numeric offset is
    // still converted to local time.
    if (adjustToUniversal || (f.zone == Zone::Utc && HasStyle(styles, DateTimeStyles::RoundtripKind))) {
        result = utc;
    } else {
        result = utc.ToLocalTime();
    }
    return true;
}

} // namespace

DateTime::DateTime(std::int64_t ticks, DateTimeKind kind) : mTicks(ticks), mKind(kind) {
    if (ticks < 0 || ticks > MaxTicks) {
        OutOfRange("DateTime ticks out of range");
    }
}

DateTime::DateTime(int year, int month, int day, DateTimeKind kind) : DateTime(year, month, day, 0, 0, 0, 0, kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind)
    : DateTime(year, month, day, hour, minute, second, 0, kind) {}

// The shorter constructors end up here. It shares its checks with TryCreate, so the two cannot
// disagree on what is valid; this one throws where the other returns nothing.
DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond, DateTimeKind kind) {
    auto made = TryCreate(year, month, day, hour, minute, second, millisecond, kind);
    if (!made) {
        OutOfRange("DateTime component out of range");
    }
    *this = *made;
}

std::optional<DateTime> DateTime::TryCreate(int year, int month, int day, int hour, int minute, int second,
                                            int millisecond, DateTimeKind kind) {
    if (!ValidDate(year, month, day) || !ValidTime(hour, minute, second, millisecond)) {
        return std::nullopt;
    }
    return DateTime(DateToTicks(year, month, day) + TimeToTicks(hour, minute, second, millisecond), kind, Unchecked{});
}

DateTime DateTime::SpecifyKind(DateTime value, DateTimeKind kind) { return DateTime(value.mTicks, kind, Unchecked{}); }

// The clock may be driven by a replaced source, so its ticks are clamped before the unchecked
// constructor is used.
DateTime DateTime::UtcNow() { return DateTime(Clamp(Clock::UtcNowTicks()), DateTimeKind::Utc, Unchecked{}); }

DateTime DateTime::Now() { return UtcNow().ToLocalTime(); }

DateTime DateTime::Today() { return Now().Date(); }

bool DateTime::IsLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

// A month outside 1 to 12 gives 0 instead of throwing, which makes any day fail a comparison
// against it.
int DateTime::DaysInMonth(int year, int month) {
    if (month < 1 || month > 12) {
        return 0;
    }
    const auto& days = IsLeapYear(year) ? kDaysToMonth366 : kDaysToMonth365;
    return days[static_cast<std::size_t>(month)] - days[static_cast<std::size_t>(month - 1)];
}

DateTime DateTime::FromUnixSeconds(std::int64_t seconds) {
    constexpr std::int64_t kMinSeconds = -62'135'596'800;
    constexpr std::int64_t kMaxSeconds = 253'402'300'799;
    // The limits are the first and last whole seconds of years 1 and 9999. Checking before the
    // multiplication also keeps it from overflowing.
    if (seconds < kMinSeconds || seconds > kMaxSeconds) {
        OutOfRange("Unix seconds out of range");
    }
    return DateTime(UnixEpoch.mTicks + seconds * TimeSpan::TicksPerSecond, DateTimeKind::Utc, Unchecked{});
}

std::int64_t DateTime::ToUnixSeconds() const {
    std::int64_t delta = mTicks - UnixEpoch.mTicks;
    std::int64_t seconds = delta / TimeSpan::TicksPerSecond;
    // Division truncates toward zero, so moments before 1970 need a correction to round down: one
    // tick before the epoch gives second -1, not 0. ToUnixMilliseconds does the same.
    return delta % TimeSpan::TicksPerSecond < 0 ? seconds - 1 : seconds;
}

std::int64_t DateTime::ToUnixMilliseconds() const {
    std::int64_t delta = mTicks - UnixEpoch.mTicks;
    std::int64_t millis = delta / TimeSpan::TicksPerMillisecond;
    return delta % TimeSpan::TicksPerMillisecond < 0 ? millis - 1 : millis;
}

int DateTime::Year() const { return SplitDate(mTicks).year; }
int DateTime::Month() const { return SplitDate(mTicks).month; }
int DateTime::Day() const { return SplitDate(mTicks).day; }
int DateTime::DayOfYear() const { return SplitDate(mTicks).dayOfYear; }
int DateTime::Hour() const { return static_cast<int>(mTicks / TimeSpan::TicksPerHour % 24); }
int DateTime::Minute() const { return static_cast<int>(mTicks / TimeSpan::TicksPerMinute % 60); }
int DateTime::Second() const { return static_cast<int>(mTicks / TimeSpan::TicksPerSecond % 60); }
int DateTime::Millisecond() const { return static_cast<int>(mTicks / TimeSpan::TicksPerMillisecond % 1000); }

Runtime::DayOfWeek DateTime::DayOfWeek() const {
    // Day 0, 0001-01-01, was a Monday, so adding 1 puts Sunday at 0. For 1970-01-01, 719163 % 7 is
    // 4, a Thursday.
    return static_cast<Runtime::DayOfWeek>((mTicks / kTicksPerDay + 1) % 7);
}

DateTime DateTime::Date() const { return DateTime(mTicks - mTicks % kTicksPerDay, mKind, Unchecked{}); }

TimeSpan DateTime::TimeOfDay() const { return TimeSpan(mTicks % kTicksPerDay); }

DateTime DateTime::AddTicks(std::int64_t value) const {
    // Compares against the room left on each side instead of adding first, so even extreme values
    // cannot overflow the check.
    if (value > MaxTicks - mTicks || value < -mTicks) {
        OutOfRange("DateTime arithmetic out of range");
    }
    return DateTime(mTicks + value, mKind, Unchecked{});
}

DateTime DateTime::Add(TimeSpan value) const { return AddTicks(value.Ticks()); }

DateTime DateTime::Subtract(TimeSpan value) const {
    // The smallest 64-bit value has no positive counterpart, so negating it below would overflow.
    if (value.Ticks() == INT64_MIN) {
        OutOfRange("DateTime arithmetic out of range");
    }
    return AddTicks(-value.Ticks());
}

TimeSpan DateTime::Subtract(DateTime value) const { return TimeSpan(mTicks - value.mTicks); }

namespace {
// Scales to milliseconds and rounds halves away from zero, so the double-based Add methods work in
// whole milliseconds: AddSeconds(1.0006) adds 1001 ms.
std::int64_t RoundedMillis(double value, double scale) {
    double millis = value * scale + (value >= 0 ? 0.5 : -0.5);
    // NaN and oversized values must be caught before the cast, which is undefined for them. The
    // bound also keeps the callers' multiplication into ticks within 64 bits.
    if (std::isnan(millis) || millis <= -static_cast<double>(kMaxMillis) || millis >= static_cast<double>(kMaxMillis)) {
        OutOfRange("DateTime arithmetic out of range");
    }
    return static_cast<std::int64_t>(millis);
}
} // namespace

DateTime DateTime::AddMilliseconds(double value) const {
    return AddTicks(RoundedMillis(value, 1) * TimeSpan::TicksPerMillisecond);
}
DateTime DateTime::AddSeconds(double value) const {
    return AddTicks(RoundedMillis(value, 1000) * TimeSpan::TicksPerMillisecond);
}
DateTime DateTime::AddMinutes(double value) const {
    return AddTicks(RoundedMillis(value, 60'000) * TimeSpan::TicksPerMillisecond);
}
DateTime DateTime::AddHours(double value) const {
    return AddTicks(RoundedMillis(value, 3'600'000) * TimeSpan::TicksPerMillisecond);
}
DateTime DateTime::AddDays(double value) const {
    return AddTicks(RoundedMillis(value, 86'400'000) * TimeSpan::TicksPerMillisecond);
}

DateTime DateTime::AddMonths(int months) const {
    if (months < -120'000 || months > 120'000) {
        OutOfRange("DateTime months out of range");
    }
    DateParts p = SplitDate(mTicks);
    // Counts months from January of the current year, so a negative i lies in an earlier year.
    int i = p.month - 1 + months;
    int year = p.year;
    int month = 0;
    if (i >= 0) {
        month = i % 12 + 1;
        year += i / 12;
    } else {
        // The remainder of a negative number is zero or negative, hence the separate formula.
        // March 2024 minus 3 months has i = -1, giving month 12 and year 2024 + (-12 / 12) = 2023.
        month = 12 + (i + 1) % 12;
        year += (i - 11) / 12;
    }
    if (year < 1 || year > 9999) {
        OutOfRange("DateTime arithmetic out of range");
    }
    // The day is cut to the target month's length, so 31 January plus one month is 28 or 29
    // February. Going back a month afterwards does not restore the 31st.
    int day = std::min(p.day, DaysInMonth(year, month));
    return DateTime(DateToTicks(year, month, day) + mTicks % kTicksPerDay, mKind, Unchecked{});
}

DateTime DateTime::AddYears(int years) const {
    // Bounded before multiplying; 10,000 years is exactly the 120,000 months that AddMonths
    // allows. 29 February moves to the 28th in a common year.
    if (years < -10'000 || years > 10'000) {
        OutOfRange("DateTime years out of range");
    }
    return AddMonths(years * 12);
}

// An Unspecified value is treated as local time here but as UTC in ToLocalTime, so the kind
// matters before either call. The result is clamped at the ends of the range.
DateTime DateTime::ToUniversalTime() const {
    if (mKind == DateTimeKind::Utc) {
        return *this;
    }
    return DateTime(Clamp(mTicks - LocalOffsetOf(*this)), DateTimeKind::Utc, Unchecked{});
}

DateTime DateTime::ToLocalTime() const {
    if (mKind == DateTimeKind::Local) {
        return *this;
    }
    return DateTime(Clamp(mTicks + Clock::LocalOffsetTicksAt(mTicks)), DateTimeKind::Local, Unchecked{});
}

std::string DateTime::ToString() const { return ToString("G"); }

// An empty format means "G", and a single character is looked up as a standard format. An unknown
// letter or malformed pattern gives an empty string, not an exception.
std::string DateTime::ToString(std::string_view format) const {
    DateTime value = *this;
    std::string_view pattern = format.empty() ? std::string_view("G") : format;
    if (pattern.size() == 1) {
        auto standard = ExpandStandard(pattern[0]);
        if (!standard) {
            return {};
        }
        char letter = pattern[0];
        // These patterns print a literal GMT or Z, so a Local value is first moved to UTC; an
        // Unspecified one is printed unchanged. 'U' converts both.
        if (letter == 'r' || letter == 'R' || letter == 'u') {
            if (mKind == DateTimeKind::Local) {
                value = ToUniversalTime();
            }
        } else if (letter == 'U') {
            value = ToUniversalTime();
        }
        pattern = *standard;
    }
    std::string out;
    if (!FormatCustom(value, pattern, out)) {
        return {};
    }
    return out;
}

bool DateTime::TryParse(std::string_view text, DateTime& result, DateTimeStyles styles) {
    Fields fields;
    return ParseGeneral(text, fields) && Resolve(fields, styles, result);
}

std::optional<DateTime> DateTime::Parse(std::string_view text, DateTimeStyles styles) {
    DateTime result;
    if (!TryParse(text, result, styles)) {
        return std::nullopt;
    }
    return result;
}

bool DateTime::TryParseExact(std::string_view text, std::string_view format, DateTime& result, DateTimeStyles styles) {
    std::string_view pattern = format;
    if (format == "o" || format == "O") {
        pattern = kRoundTripPattern;
    } else if (format.size() == 1) {
        auto standard = ExpandStandard(format[0]);
        if (!standard) {
            return false;
        }
        pattern = *standard;
    }
    Fields fields;
    if (!ParseCustom(text, pattern, fields)) {
        return false;
    }
    if (!fields.hasDate) {
        // A time-only pattern reads as today's date, as the managed runtime does.
        DateParts today = SplitDate(Now().Ticks());
        fields.year = today.year;
        fields.month = today.month;
        fields.day = today.day;
    }
    // The 'Z' in this pattern is quoted, so ParseCustom matches it as plain text and records no
    // zone. It is set here so that Resolve treats the time as UTC.
    if (format == "u" && fields.zone == Zone::None) {
        fields.zone = Zone::Utc;
    }
    return Resolve(fields, styles, result);
}

std::optional<DateTime> DateTime::ParseExact(std::string_view text, std::string_view format, DateTimeStyles styles) {
    DateTime result;
    if (!TryParseExact(text, format, result, styles)) {
        return std::nullopt;
    }
    return result;
}

} // namespace Runtime
