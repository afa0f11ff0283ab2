/*
 * Checks TimeSpan, a signed 64-bit count of ticks, in its text forms, parts, conversions and
 * arithmetic. Texts are compared with tick counts in both directions, so printing and parsing have
 * to agree, including at the two ends of the range. Results that would leave the range are
 * expected to stop at MinValue or MaxValue, whereas a text out of range gives no value.
 */
#include "runtime/TimeSpan.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Runtime {
namespace {

struct TextCase {
    std::int64_t ticks;
    const char* constant;
};

TEST(TimeSpanTest, ConstantTextRoundTrips) {
    // Days and fraction are left out when zero, and a fraction is printed with seven digits
    // because one tick is 0.0000001 s. INT64_MIN ends in 5808 and not 5807: its magnitude does not
    // fit a positive 64-bit value, so it cannot be parsed as a positive number and then negated.
    const TextCase cases[] = {
        {0, "00:00:00"},
        {TimeSpan(1, 2, 3, 4, 500).Ticks(), "1.02:03:04.5000000"},
        {-TimeSpan::TicksPerSecond, "-00:00:01"},
        {1, "00:00:00.0000001"},
        {TimeSpan(0, 23, 59, 59).Ticks(), "23:59:59"},
        {-TimeSpan(3, 0, 0, 0).Ticks(), "-3.00:00:00"},
        {INT64_MAX, "10675199.02:48:05.4775807"},
        {INT64_MIN, "-10675199.02:48:05.4775808"},
    };
    for (const auto& c : cases) {
        TimeSpan span(c.ticks);
        EXPECT_EQ(span.ToString(), c.constant);
        auto parsed = TimeSpan::Parse(c.constant);
        ASSERT_TRUE(parsed.has_value()) << c.constant;
        EXPECT_EQ(parsed->Ticks(), c.ticks) << c.constant;
    }
}

TEST(TimeSpanTest, ParsesGeneralFormsAndRejectsOutOfRangeParts) {
    struct Case {
        const char* text;
        std::optional<std::int64_t> ticks;
    };
    // A lone number means days and two parts mean hours and minutes. Hours stop at 23 and minutes
    // and seconds at 59, with no carry into the next part, and a fraction has at most seven
    // digits. 10675199.02:48:05.4775808 is one tick too large when positive, though it is valid
    // with a minus sign.
    const Case cases[] = {
        {"5", 5 * TimeSpan::TicksPerDay},
        {" 01:30 ", TimeSpan(1, 30, 0).Ticks()},
        {"1:02:03:04.5", TimeSpan(1, 2, 3, 4, 500).Ticks()},
        {"-1.00:00:00", -TimeSpan::TicksPerDay},
        {"00:00:00.1234567", 1234567},
        {"24:00:00", std::nullopt},
        {"00:60:00", std::nullopt},
        {"00:00:60", std::nullopt},
        {"00:00:00.12345678", std::nullopt},
        {"10675200.00:00:00", std::nullopt},
        {"10675199.02:48:05.4775808", std::nullopt},
        {"1:2:3:4:5", std::nullopt},
        {"", std::nullopt},
        {"abc", std::nullopt},
        {"1.", std::nullopt},
    };
    for (const auto& c : cases) {
        auto parsed = TimeSpan::Parse(c.text);
        // ASSERT ends the test on a mismatch, so the dereference below is reached only when both
        // sides hold a value.
        ASSERT_EQ(parsed.has_value(), c.ticks.has_value()) << c.text;
        if (parsed) {
            EXPECT_EQ(parsed->Ticks(), *c.ticks) << c.text;
        }
    }
}

TEST(TimeSpanTest, PartsOfNegativeSpansAreNegative) {
    TimeSpan span = -TimeSpan(1, 2, 3, 4, 5);
    EXPECT_EQ(span.Days(), -1);
    EXPECT_EQ(span.Hours(), -2);
    EXPECT_EQ(span.Minutes(), -3);
    EXPECT_EQ(span.Seconds(), -4);
    EXPECT_EQ(span.Milliseconds(), -5);
    EXPECT_DOUBLE_EQ(TimeSpan::FromHours(36).TotalDays(), 1.5);
}

TEST(TimeSpanTest, FromValuesRoundToMillisecondsAndSaturate) {
    // 1.0004 s is 1000.4 ms and drops to 1000, while 1.0005 s is 1000.5 ms and goes up to 1001.
    // Halves go away from zero, so -1.5 ms becomes -2.
    EXPECT_EQ(TimeSpan::FromSeconds(1.0004).Ticks(), TimeSpan::TicksPerSecond);
    EXPECT_EQ(TimeSpan::FromSeconds(1.0005).Ticks(), TimeSpan::TicksPerSecond + TimeSpan::TicksPerMillisecond);
    EXPECT_EQ(TimeSpan::FromMilliseconds(-1.5).Ticks(), -2 * TimeSpan::TicksPerMillisecond);
    EXPECT_EQ(TimeSpan::FromDays(1e300), TimeSpan::MaxValue);
    EXPECT_EQ(TimeSpan::FromDays(-1e300), TimeSpan::MinValue);
    // NaN has no side to saturate to and gives zero.
    EXPECT_EQ(TimeSpan::FromDays(std::nan("")), TimeSpan::Zero);
}

TEST(TimeSpanTest, ArithmeticSaturatesInsteadOfWrapping) {
    EXPECT_EQ(TimeSpan::MaxValue + TimeSpan(1), TimeSpan::MaxValue);
    EXPECT_EQ(TimeSpan::MinValue - TimeSpan(1), TimeSpan::MinValue);
    // The exact negation is one tick above MaxValue, so the result is clamped; negating twice does
    // not return MinValue.
    EXPECT_EQ(-TimeSpan::MinValue, TimeSpan::MaxValue);
    EXPECT_EQ(TimeSpan::MinValue.Duration(), TimeSpan::MaxValue);
    EXPECT_EQ(TimeSpan(5) - TimeSpan(7), TimeSpan(-2));
}

TEST(TimeSpanTest, CustomAndGeneralFormats) {
    TimeSpan span(1, 2, 3, 4, 50);
    // The doubled backslash is C++ escaping; the format itself receives hh\:mm\:ss, with each
    // colon marked as literal.
    EXPECT_EQ(span.ToString("hh\\:mm\\:ss"), "02:03:04");
    EXPECT_EQ(span.ToString("d'd 'h'h'"), "1d 2h");
    EXPECT_EQ(span.ToString("ss\\.fff"), "04.050");
    // F drops trailing zeros where f keeps them: 50 ms is 050 with fff and 05 with FFF.
    EXPECT_EQ(span.ToString("ss\\.FFF"), "04.05");
    // g trims the hours and the fraction, while G pads the hours and writes seven fraction digits.
    EXPECT_EQ(span.ToString("g"), "1:2:03:04.05");
    EXPECT_EQ(span.ToString("G"), "1:02:03:04.0500000");
    EXPECT_EQ(span.ToString("hh:mm"), "") << "an unescaped ':' is not a valid custom format";

    TimeSpan parsed;
    ASSERT_TRUE(TimeSpan::TryParseExact("02:03:04", "hh\\:mm\\:ss", parsed));
    EXPECT_EQ(parsed, TimeSpan(2, 3, 4));
    // hh demands two digits when parsing, so "2" is not enough.
    EXPECT_FALSE(TimeSpan::TryParseExact("2:03:04", "hh\\:mm\\:ss", parsed));
}

} // namespace
} // namespace Runtime
