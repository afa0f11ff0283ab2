/*
 * Converts between Unix milliseconds and the service's UTC date-time text with the calendar types
 * of std::chrono. Text written here for a four-digit year reads back as the same number.
 */
#include "server/TimeText.h"

#include <chrono>
#include <cstdio>

namespace Server {

std::string TimeText::FromUnixMs(std::int64_t ms) {
    using namespace std::chrono;
    const sys_time<milliseconds> t{milliseconds(ms)};
    // Floor rather than truncation keeps the time of day from going negative before 1970: -1 falls
    // on 1969-12-31 at 23:59:59.999.
    const auto day = floor<days>(t);
    const year_month_day ymd{day};
    const hh_mm_ss hms{t - day};
    char buf[40];
    std::snprintf(buf, sizeof(buf), "%04d-%02u-%02uT%02d:%02d:%02d.%03dZ", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                  static_cast<int>(hms.hours().count()), static_cast<int>(hms.minutes().count()),
                  static_cast<int>(hms.seconds().count()), static_cast<int>(hms.subseconds().count()));
    return buf;
}

std::optional<std::int64_t> TimeText::ToUnixMs(const std::string& text) {
    using namespace std::chrono;
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, used = 0;
    // %n stores how many characters were read and does not count towards the six results.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%n", &y, &mo, &d, &h, &mi, &s, &used) != 6)
        return std::nullopt;
    std::size_t pos = static_cast<std::size_t>(used);
    int fractionMs = 0;
    if (pos < text.size() && text[pos] == '.') {
        int scale = 100;
        for (++pos; pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; ++pos) {
            // Each digit weighs a tenth of the one before: ".5" gives 500, and in ".1239" the 9
            // meets a scale of 0, so digits past the third are dropped.
            fractionMs += (text[pos] - '0') * scale;
            scale /= 10;
        }
    }
    if (pos < text.size() && text[pos] == 'Z')
        ++pos;
    if (pos != text.size())
        return std::nullopt;
    const year_month_day ymd{year(y), month(static_cast<unsigned>(mo)), day(static_cast<unsigned>(d))};
    // A leap second's 60 is let through and rolls into the next minute.
    if (!ymd.ok() || h > 23 || mi > 59 || s > 60)
        return std::nullopt;
    const auto tp = sys_days(ymd) + hours(h) + minutes(mi) + seconds(s) + milliseconds(fractionMs);
    return duration_cast<milliseconds>(tp.time_since_epoch()).count();
}

} // namespace Server
