/*
 * Checks how numbers and booleans become text and are read back, through Number::ToString and
 * Number::TryParse. Formatting runs from tables of value, format and expected text that mix
 * standard formats such as D2 with custom patterns such as "#,0"; parsing tables also say whether
 * the text is accepted. Separate tests cover what depends on the argument's type: hex width,
 * single precision and unsigned limits.
 */
#include "runtime/Number.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

namespace Runtime {
namespace {

struct IntCase {
    std::int64_t value;
    const char* format;
    const char* text;
};

TEST(NumberTest, IntegerTexts) {
    // D counts digits without the sign, so -5 with D3 is -005. In custom patterns "#" prints
    // nothing for zero, and a comma just before the point divides by 1000, turning 1234 into 1.2.
    // With sections split by semicolons, the second serves negatives and supplies its own sign, so
    // -5 gives (5), and the third serves zero. An unknown format letter such as Q yields empty
    // text.
    const IntCase cases[] = {
        {0, "", "0"},
        {-42, "", "-42"},
        {INT64_MIN, "", "-9223372036854775808"},
        {5, "D2", "05"},
        {-5, "D3", "-005"},
        {123, "D2", "123"},
        {1234567, "N0", "1,234,567"},
        {-1234, "N", "-1,234.00"},
        {255, "X8", "000000FF"},
        {255, "x", "ff"},
        {7, "00", "07"},
        {1234567, "#,0", "1,234,567"},
        {0, "#,0", "0"},
        {0, "#", ""},
        {12, "F1", "12.0"},
        {5, "P0", "500 %"},
        {1234, "E2", "1.23E+003"},
        {1234, "00-00", "12-34"},
        {-5, "0;(0)", "(5)"},
        {0, "0;-0;'zero'", "zero"},
        {1234, "0,.0", "1.2"},
        {42, "'#'0", "#42"},
        {42, "Q", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Number::ToString(c.value, c.format), c.text) << c.value << " " << c.format;
    }
}

TEST(NumberTest, HexUsesTheTypesWidthForNegatives) {
    // The argument's type sets the width of a negative: -1 gives 8 digits as int, 16 as a 64-bit
    // integer and 2 as an 8-bit one. Widening the value before formatting would break this.
    EXPECT_EQ(Number::ToString(-1, "X"), "FFFFFFFF");
    EXPECT_EQ(Number::ToString(std::int64_t{-1}, "X"), "FFFFFFFFFFFFFFFF");
    EXPECT_EQ(Number::ToString(static_cast<std::int8_t>(-1), "X2"), "FF");
    EXPECT_EQ(Number::ToString(std::numeric_limits<std::uint64_t>::max()), "18446744073709551615");
}

struct DoubleCase {
    double value;
    const char* format;
    const char* text;
};

TEST(NumberTest, DoubleTexts) {
    // With no format the text is short but still reads back to the same value, and it switches to
    // an exponent from 1e15 upwards and below 0.0001. Custom patterns round the decimal digits, so
    // 1.005 becomes 1.01 although its binary value lies slightly lower, while F2 follows the
    // binary value and turns 9.995 into 9.99. Halves go away from zero: -2.5 gives -3. Plain -0.0
    // keeps its sign, but -0.001 with "0.00" loses it once its digits round to zero.
    const DoubleCase cases[] = {
        {0.1, "", "0.1"},
        {0.1 + 0.2, "", "0.30000000000000004"},
        {1.0 / 3, "", "0.3333333333333333"},
        {1e20, "", "1E+20"},
        {1e15, "", "1E+15"},
        {1e14, "", "100000000000000"},
        {0.0001, "", "0.0001"},
        {0.00001, "", "1E-05"},
        {-0.0, "", "-0"},
        {100.0, "", "100"},
        {-60.0, "R", "-60"},
        {123456789012345680.0, "", "1.2345678901234568E+17"},
        {5e-324, "", "5E-324"},
        {DBL_MAX, "", "1.7976931348623157E+308"},
        {std::numeric_limits<double>::quiet_NaN(), "", "NaN"},
        {HUGE_VAL, "0.00", "Infinity"},
        {-HUGE_VAL, "", "-Infinity"},
        {0.05, "0.0", "0.1"},
        {1.005, "0.00", "1.01"},
        {2.5, "0", "3"},
        {-2.5, "0", "-3"},
        {3.14159, "0.00", "3.14"},
        {-0.001, "0.00", "0.00"},
        {0.0, "0.0", "0.0"},
        {1.0, "0.##", "1"},
        {1.5, "#,0.##", "1.5"},
        {1234567.0, "#,0.##", "1,234,567"},
        {42.0, "00.000", "42.000"},
        {1e21, "0", "1000000000000000000000"},
        {12.5, "0.0E+0", "1.3E+1"},
        {0.5, ".00", ".50"},
        {0.5, "P0", "50 %"},
        {0.256, "0%", "26%"},
        {1234.5678, "N2", "1,234.57"},
        {1234.5, "F1", "1234.5"},
        {0.125, "F2", "0.13"},
        {1e-10, "F2", "0.00"},
        {9.995, "F2", "9.99"}, // 9.99499999... in binary
        {99.5, "F0", "100"},
        {12.3456, "G3", "12.3"},
        {0.00001234, "G3", "1.23E-05"},
        {1234.5, "E2", "1.23E+003"},
        {1.5, "X", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Number::ToString(c.value, c.format), c.text) << c.format;
    }
}

TEST(NumberTest, FloatTextsUseSinglePrecision) {
    EXPECT_EQ(Number::ToString(0.1f), "0.1");
    EXPECT_EQ(Number::ToString(1e7f), "1E+07");
    EXPECT_EQ(Number::ToString(16777216.0f), "16777216");
    EXPECT_EQ(Number::ToString(FLT_MAX), "3.4028235E+38");
    EXPECT_EQ(Number::ToString(1.1f, "F2"), "1.10");
    // 0.3f is about 0.300000012, so eight places would end in 1 if the digits were not cut to
    // seven first.
    EXPECT_EQ(Number::ToString(0.3f, "0.00000000"), "0.30000000") << "custom patterns see seven digits";
}

TEST(NumberTest, IntegerParsing) {
    struct Case {
        const char* text;
        bool ok;
        int value;
    };
    // Spaces around the number and a leading sign are fine. Separators, a decimal point, hex and a
    // lone sign are refused, and so is 2147483648, one past the largest int.
    const Case cases[] = {
        {"  42 ", true, 42},      {"+7", true, 7},     {"-0", true, 0},   {"-2147483648", true, INT32_MIN},
        {"2147483648", false, 0}, {"1,000", false, 0}, {"", false, 0},    {"-", false, 0},
        {"12a", false, 0},        {"0x10", false, 0},  {"1 2", false, 0}, {"1.0", false, 0},
    };
    for (const auto& c : cases) {
        // No accepted row expects -99, so a successful parse that fails to write its result is
        // caught below.
        int value = -99;
        EXPECT_EQ(Number::TryParse(c.text, value), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
    unsigned u = 0;
    EXPECT_FALSE(Number::TryParse("-1", u));
    // A minus sign is not refused as such for unsigned types; "-0" passes because its value fits.
    EXPECT_TRUE(Number::TryParse("-0", u));
    std::uint64_t big = 0;
    EXPECT_TRUE(Number::TryParse("18446744073709551615", big));
    // This is 2^64, one more than the type can hold.
    EXPECT_FALSE(Number::TryParse("18446744073709551616", big));
    std::int64_t wide = 0;
    EXPECT_TRUE(Number::TryParse("-9223372036854775808", wide));
    EXPECT_EQ(wide, INT64_MIN);
}

TEST(NumberTest, FloatingParsing) {
    struct Case {
        const char* text;
        bool ok;
        double value;
    };
    // Unlike integers, floating text may hold thousands separators, though not before the first
    // digit. Overflow gives an infinity and underflow gives zero, and both count as success. "inf"
    // and hex floats are refused, although the C library's strtod takes them.
    const Case cases[] = {
        {" 3.25 ", true, 3.25},
        {"1,234.5", true, 1234.5},
        {".5", true, 0.5},
        {"5.", true, 5.0},
        {"-1e3", true, -1000.0},
        {"1E+2", true, 100.0},
        {"1e400", true, HUGE_VAL},
        {"-1e400", true, -HUGE_VAL},
        {"1e-400", true, 0.0},
        {"Infinity", true, HUGE_VAL},
        {"-infinity", true, -HUGE_VAL},
        {"e5", false, 0},
        {"1e", false, 0},
        {"1.2.3", false, 0},
        {",5", false, 0},
        {"", false, 0},
        {"0x1p3", false, 0},
        {"inf", false, 0},
    };
    for (const auto& c : cases) {
        double value = -99;
        EXPECT_EQ(Number::TryParse(c.text, value), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
    double nan = 0;
    ASSERT_TRUE(Number::TryParse("nan", nan));
    // NaN never equals itself, so it cannot go in the table, which compares with EXPECT_EQ.
    EXPECT_TRUE(std::isnan(nan));
    // The default text must hold enough digits to restore the exact value, from the smallest
    // subnormal up to DBL_MAX.
    for (double v : {0.1, 1.0 / 3, 5e-324, DBL_MAX, 123456789012345680.0}) {
        double back = 0;
        ASSERT_TRUE(Number::TryParse(Number::ToString(v), back));
        EXPECT_EQ(back, v);
    }
}

TEST(NumberTest, FloatParsingRoundsOnceToSinglePrecision) {
    // Halfway between two floats in single precision but not once rounded through double.
    float value = 0;
    // The text lies 1e-29 above 1 + 2^-24, the midpoint between 1 and the next float. A double
    // cannot hold that excess, so going through double would leave a tie that rounds to even,
    // giving 1 instead of 1 + 2^-23.
    ASSERT_TRUE(Number::TryParse("1.00000005960464477539062500001", value));
    EXPECT_EQ(value, 1.00000011920928955078125f);
    // 1e39 fits in a double but exceeds FLT_MAX, so the range that matters is that of the target
    // type.
    ASSERT_TRUE(Number::TryParse("1e39", value));
    EXPECT_TRUE(std::isinf(value));
}

TEST(NumberTest, Booleans) {
    bool value = false;
    EXPECT_EQ(Number::ToString(true), "True");
    EXPECT_EQ(Number::ToString(false), "False");
    EXPECT_TRUE(Number::TryParse(" true ", value) && value);
    EXPECT_TRUE(Number::TryParse("FALSE", value) && !value);
    EXPECT_FALSE(Number::TryParse("yes", value));
    EXPECT_FALSE(Number::TryParse("1", value));
}

} // namespace
} // namespace Runtime
