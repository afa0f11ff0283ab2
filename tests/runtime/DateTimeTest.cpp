/*
 * Checks date parsing, formatting, calendar sums and zone conversions against fixed answers. The
 * fixture replaces the clock's current time and local offset before each test and puts the real
 * source back afterwards, so results that depend on now or on the zone are the same on every
 * machine. A test that needs another zone calls SetOffset again midway. Table cases print their
 * text or format on failure, so the failing row can be found.
 */
#include "runtime/DateTime.h"
#include "runtime/Clock.h"

#include <gtest/gtest.h>

namespace Runtime {
namespace {

constexpr std::int64_t kHour = TimeSpan::TicksPerHour;

// Pins the clock at 2024-03-05T17:04:09.123Z with a chosen local offset.
class DateTimeTest : public ::testing::Test {
protected:
    // With an offset other than zero, a missed conversion between UTC and local time shows as a
    // wrong hour.
    void SetUp() override { SetOffset(2 * kHour); }
    // The source is set through static calls and outlives the fixture, so without this later tests
    // would run on the pinned clock.
    void TearDown() override { Clock::ResetSource(); }

    void SetOffset(std::int64_t offset) {
        // The second function is called after SetOffset has returned, so it must capture the
        // offset by value.
        Clock::SetSource([] { return DateTime(2024, 3, 5, 17, 4, 9, 123, DateTimeKind::Utc).Ticks(); },
                         [offset] { return offset; });
    }
};

TEST_F(DateTimeTest, RoundTripTextKeepsTicksAndKind) {
    struct Case {
        DateTime value;
        const char* text;
    };
    // The suffix carries the kind: none for unspecified, Z for UTC, and the fixture's +02:00 for
    // local. The last case is one tick past a whole second, the smallest step the seven decimals
    // can show.
    const Case cases[] = {
        {DateTime::MinValue, "0001-01-01T00:00:00.0000000"},
        {DateTime::MaxValue, "9999-12-31T23:59:59.9999999"},
        {DateTime(2024, 3, 5, 17, 4, 9, 123, DateTimeKind::Utc), "2024-03-05T17:04:09.1230000Z"},
        {DateTime(2024, 2, 29, 1, 2, 3, DateTimeKind::Local), "2024-02-29T01:02:03.0000000+02:00"},
        {DateTime(DateTime(2000, 1, 1).Ticks() + 1, DateTimeKind::Utc), "2000-01-01T00:00:00.0000001Z"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.value.ToString("o"), c.text);
        auto parsed = DateTime::Parse(c.text, DateTimeStyles::RoundtripKind);
        ASSERT_TRUE(parsed.has_value()) << c.text;
        EXPECT_EQ(parsed->Ticks(), c.value.Ticks()) << c.text;
        EXPECT_EQ(parsed->Kind(), c.value.Kind()) << c.text;
        auto exact = DateTime::ParseExact(c.text, "o", DateTimeStyles::RoundtripKind);
        ASSERT_TRUE(exact.has_value()) << c.text;
        EXPECT_EQ(exact->Ticks(), c.value.Ticks()) << c.text;
        EXPECT_EQ(exact->Kind(), c.value.Kind()) << c.text;
    }
}

TEST_F(DateTimeTest, ZoneDesignatorsFollowTheStyles) {
    const char* text = "2020-05-01T17:00:00Z";
    auto kept = DateTime::Parse(text, DateTimeStyles::RoundtripKind);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->Kind(), DateTimeKind::Utc);
    EXPECT_EQ(kept->Hour(), 17);

    // Without a style the UTC time is converted to the pinned zone: 17:00 plus two hours is 19:00.
    auto local = DateTime::Parse(text);
    ASSERT_TRUE(local);
    EXPECT_EQ(local->Kind(), DateTimeKind::Local);
    EXPECT_EQ(local->Hour(), 19);

    // A time five and a half hours behind UTC is moved forward: 17:00 becomes 22:30.
    auto offset = DateTime::Parse("2020-05-01T17:00:00-05:30", DateTimeStyles::AdjustToUniversal);
    ASSERT_TRUE(offset);
    EXPECT_EQ(offset->Kind(), DateTimeKind::Utc);
    EXPECT_EQ(offset->ToString("s"), "2020-05-01T22:30:00");

    auto plain = DateTime::Parse("2020-05-01 17:00:00", DateTimeStyles::RoundtripKind);
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->Kind(), DateTimeKind::Unspecified);
}

TEST_F(DateTimeTest, ParsesCommonInvariantFormsAndRejectsBadDates) {
    struct Case {
        const char* text;
        const char* sortable; // empty when it must fail
    };
    // 12 AM is hour 0. 2023 is no leap year, and neither is 1900, which divides by 100 but not by
    // 400. Hour 24, hour 13 with PM and any text after the date are refused, not adjusted.
    const Case cases[] = {
        {"2024-03-05", "2024-03-05T00:00:00"},
        {"2024-03-05 17:04:09.123", "2024-03-05T17:04:09"},
        {"03/05/2024 05:04:09 PM", "2024-03-05T17:04:09"},
        {"3/5/2024 12:00 AM", "2024-03-05T00:00:00"},
        {"03/05/2024", "2024-03-05T00:00:00"},
        {"2024-02-29T00:00:00", "2024-02-29T00:00:00"},
        {"2023-02-29T00:00:00", ""},
        {"1900-02-29", ""},
        {"2024-13-01", ""},
        {"2024-03-05T24:00:00", ""},
        {"03/05/2024 13:00 PM", ""},
        {"not a date", ""},
        {"", ""},
        {"2024-03-05T10:00:00 trailing", ""},
    };
    for (const auto& c : cases) {
        auto parsed = DateTime::Parse(c.text);
        if (*c.sortable == '\0') {
            EXPECT_FALSE(parsed.has_value()) << c.text;
        } else {
            // Stops the test before an empty optional is dereferenced.
            ASSERT_TRUE(parsed.has_value()) << c.text;
            EXPECT_EQ(parsed->ToString("s"), c.sortable) << c.text;
        }
    }
}

TEST_F(DateTimeTest, CustomPatternsWriteInvariantTexts) {
    // 42 milliseconds need a leading zero, so a fraction written as .42 would be caught.
    DateTime value(2024, 3, 5, 17, 4, 9, 42);
    struct Case {
        const char* format;
        const char* text;
    };
    // A backslash or quotes make letters literal; two quoted parts side by side join, giving
    // "oclock". Lower-case f keeps trailing zeros and upper-case F drops them. "d" alone is the
    // short date, while "%d" is the day number. An unknown single letter gives an empty text.
    const Case cases[] = {
        {"yyyy-MM-dd HH:mm:ss.fff", "2024-03-05 17:04:09.042"},
        {"yyyy-MM-dd\\THH:mm:ss\\Z", "2024-03-05T17:04:09Z"},
        {"ddd, dd MMM yyyy", "Tue, 05 Mar 2024"},
        {"dddd MMMM d, yy", "Tuesday March 5, 24"},
        {"h:mm tt", "5:04 PM"},
        {"hh 'o''clock'", "05 oclock"},
        {"fffffff|FFFFFFF", "0420000|042"},
        {"ss.FFF", "09.042"},
        {"%d", "5"},
        {"G", "03/05/2024 17:04:09"},
        {"d", "03/05/2024"},
        {"s", "2024-03-05T17:04:09"},
        {"u", "2024-03-05 17:04:09Z"},
        {"R", "Tue, 05 Mar 2024 17:04:09 GMT"},
        {"Q", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(value.ToString(c.format), c.text) << c.format;
    }
    // When F has no digits to write, the dot before it goes as well.
    EXPECT_EQ(DateTime(2024, 3, 5, 17, 4, 9).ToString("ss.FFF"), "09");
    EXPECT_EQ(DateTime(2024, 3, 5, 0, 4, 9).ToString("h tt"), "12 AM");
    EXPECT_EQ(value.ToString(), "03/05/2024 17:04:09");
}

TEST_F(DateTimeTest, ExactParsingWithLiteralZoneLettersDoesNotConvert) {
    // The escaped Z is matched as a plain letter, so it sets no kind and moves no hours.
    auto parsed = DateTime::ParseExact("2024-03-05T17:04:09Z", "yyyy-MM-dd\\THH:mm:ss\\Z");
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->Kind(), DateTimeKind::Unspecified);
    EXPECT_EQ(parsed->ToString("s"), "2024-03-05T17:04:09");

    // Each text breaks the pattern once: a one-digit month for MM, no closing Z, and a day that
    // February lacks.
    EXPECT_FALSE(DateTime::ParseExact("2024-3-05T17:04:09Z", "yyyy-MM-dd\\THH:mm:ss\\Z"));
    EXPECT_FALSE(DateTime::ParseExact("2024-03-05T17:04:09", "yyyy-MM-dd\\THH:mm:ss\\Z"));
    EXPECT_FALSE(DateTime::ParseExact("2024-02-30T17:04:09Z", "yyyy-MM-dd\\THH:mm:ss\\Z"));

    auto analytics = DateTime::ParseExact("2021-03-01 17:05:09.042", "yyyy-MM-dd HH:mm:ss.fff");
    ASSERT_TRUE(analytics);
    EXPECT_EQ(analytics->Millisecond(), 42);
    // Month names match in any case, and 5 PM gives hour 17.
    auto named = DateTime::ParseExact("Tue, 05 mar 2024 5 PM", "ddd, dd MMM yyyy h tt");
    ASSERT_TRUE(named);
    EXPECT_EQ(named->Hour(), 17);
}

TEST_F(DateTimeTest, CalendarParts) {
    DateTime leap(2024, 12, 31, 23, 59, 59, 999);
    EXPECT_EQ(leap.DayOfYear(), 366);
    EXPECT_EQ(leap.DayOfWeek(), DayOfWeek::Tuesday);
    EXPECT_EQ(DateTime::MinValue.DayOfWeek(), DayOfWeek::Monday);
    EXPECT_EQ(leap.Date(), DateTime(2024, 12, 31));
    EXPECT_EQ(leap.TimeOfDay(), TimeSpan(0, 23, 59, 59, 999));
    EXPECT_EQ(DateTime::DaysInMonth(2100, 2), 28);
    EXPECT_EQ(DateTime::DaysInMonth(2000, 2), 29);
    // A day the target month lacks is cut to its last day: 31 January plus one month is 29
    // February in 2024, and thirteen months back from 31 March 2024 is 28 February 2023.
    EXPECT_EQ(DateTime(2024, 1, 31).AddMonths(1), DateTime(2024, 2, 29));
    EXPECT_EQ(DateTime(2024, 2, 29).AddYears(1), DateTime(2025, 2, 28));
    EXPECT_EQ(DateTime(2024, 3, 31).AddMonths(-13), DateTime(2023, 2, 28));
    EXPECT_EQ(DateTime(2024, 1, 1).AddDays(-0.5), DateTime(2023, 12, 31, 12, 0, 0));
    // 0.0004 s is 0.4 ms, which rounds to no change.
    EXPECT_EQ(DateTime(2024, 1, 1).AddSeconds(0.0004), DateTime(2024, 1, 1));
    // Leaving the supported range throws instead of wrapping round.
    EXPECT_THROW(DateTime::MaxValue.AddTicks(1), std::out_of_range);
    EXPECT_THROW(DateTime::MinValue.AddDays(-1), std::out_of_range);
    EXPECT_THROW(DateTime(2023, 2, 29), std::out_of_range);
    // April has 30 days. TryCreate reports that by an empty result where the constructor above
    // throws.
    EXPECT_FALSE(DateTime::TryCreate(2024, 4, 31));
}

TEST_F(DateTimeTest, ClockDrivesNowAndLocalConversions) {
    EXPECT_EQ(DateTime::UtcNow().ToString("o"), "2024-03-05T17:04:09.1230000Z");
    EXPECT_EQ(DateTime::Now().ToString("o"), "2024-03-05T19:04:09.1230000+02:00");
    // Midnight is that of the local day, and the result keeps the local offset.
    EXPECT_EQ(DateTime::Today().ToString("o"), "2024-03-05T00:00:00.0000000+02:00");
    EXPECT_EQ(DateTime::Now().ToUniversalTime(), DateTime::UtcNow());

    // Now 17:04 UTC is 11:34 local, which also checks the sign and the minutes of a negative
    // offset.
    SetOffset(-(5 * kHour + 30 * TimeSpan::TicksPerMinute));
    EXPECT_EQ(DateTime::Now().ToString("yyyy-MM-dd HH:mm zzz"), "2024-03-05 11:34 -05:30");
    EXPECT_EQ(DateTime(2024, 1, 1).ToLocalTime().Kind(), DateTimeKind::Local) << "unspecified counts as UTC";
    // Midnight taken as local, at five and a half hours behind, is 05:30 UTC.
    EXPECT_EQ(DateTime(2024, 1, 1).ToUniversalTime().Hour(), 5) << "unspecified counts as local";
}

TEST_F(DateTimeTest, UnixSecondsRoundDown) {
    EXPECT_EQ(DateTime::FromUnixSeconds(0), DateTime::UnixEpoch);
    EXPECT_EQ(DateTime::FromUnixSeconds(1709658249).ToString("o"), "2024-03-05T17:04:09.0000000Z");
    // The 999 ms are dropped, not rounded up to the next second.
    EXPECT_EQ(DateTime(2024, 3, 5, 17, 4, 9, 999).ToUnixSeconds(), 1709658249);
    // Half a second before the epoch is -0.5 s, which goes down to -1; cutting towards zero would
    // give 0, the epoch itself.
    EXPECT_EQ(DateTime(1969, 12, 31, 23, 59, 59, 500).ToUnixSeconds(), -1);
    EXPECT_EQ(DateTime(1969, 12, 31, 23, 59, 59, 500).ToUnixMilliseconds(), -500);
}

} // namespace
} // namespace Runtime
