/*
 * Checks composite formatting, in which numbered items in braces are replaced by arguments. An
 * item can carry a width after a comma and a format after a colon, and the tests send numbers,
 * text, characters, booleans, enums, DateTime and TimeSpan through it. The last test separates the
 * two entry points: TryFormat gives no value for a malformed item, while Format leaves that item
 * in its output.
 */
#include "runtime/Format.h"
#include "runtime/DateTime.h"
#include "runtime/TimeSpan.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace FormatFixture {
enum class Tier { Low = 1, High = 2 };
RUNTIME_ENUM(Tier, Low, High)
} // namespace FormatFixture

namespace Runtime {
namespace {

TEST(FormatTest, ItemsAlignmentAndEscapes) {
    EXPECT_EQ(Format("{0} of {1:D2}", 3, 7), "3 of 07");
    EXPECT_EQ(Format("book{0:D2}-scenes", 6), "book06-scenes");
    EXPECT_EQ(Format("{0:0}:{1:00}:{2:00}", 26, 5, 9), "26:05:09");
    // 1.25 shows that a half rounds away from zero, giving 1.3.
    EXPECT_EQ(Format("{0:0.0}/{1:0.0}{2}", 1.25, 10.0, "MB"), "1.3/10.0MB");
    EXPECT_EQ(Format("<color=#{0:X2}{1:X2}{2:X2}{3:X2}>", 255, 128, 0, 10), "<color=#FF80000A>");
    // A positive width pads on the left and a negative one on the right. Width is a minimum:
    // "abcd" is longer than 2 and is kept whole.
    EXPECT_EQ(Format("[{0,5}][{0,-5}][{1,2}]", 42, "abcd"), "[   42][42   ][abcd]");
    EXPECT_EQ(Format("[{0,3}]", "é"), "[  é]") << "width counts UTF-16 units, not bytes";
    // The opening run of three braces reads as one escaped brace followed by the start of item 0.
    EXPECT_EQ(Format("{{{0}}} {{literal}}", 1), "{1} {literal}");
    EXPECT_EQ(Format("{1}{0}{1}", 'a', 'b'), "bab");
    EXPECT_EQ(Format("Upright:{0} Flag:{1}", -2, true), "Upright:-2 Flag:True");
    EXPECT_EQ(Format("{0} {1} {2}", 0.1, 1e20f, std::uint64_t{18446744073709551615u}),
              "0.1 1E+20 18446744073709551615");
    EXPECT_EQ(Format("no items"), "no items");
}

TEST(FormatTest, FormattableValuesAndEnums) {
    DateTime when(2024, 3, 5, 17, 4, 9, 123);
    EXPECT_EQ(Format("{0:yyyy-MM-dd HH:mm:ss.fff}", when), "2024-03-05 17:04:09.123");
    EXPECT_EQ(Format("{0}", TimeSpan(1, 2, 3)), "01:02:03");
    EXPECT_EQ(Format("{0:hh\\:mm}", TimeSpan(1, 2, 3)), "01:02");
    // Without a format an enum prints its name; D and X print the number, X with eight digits.
    EXPECT_EQ(Format("{0} {0:D} {0:D3} {0:X}", FormatFixture::Tier::High), "High 2 002 00000002");
    EXPECT_EQ(Format("{0}", static_cast<FormatFixture::Tier>(9)), "9");
}

TEST(FormatTest, MalformedItemsFailTryFormatAndStayLiteralInFormat) {
    // Each is tried with one argument, so index 1 is already out of range.
    const char* malformed[] = {"{1}", "{0", "0}", "{x}", "{0:D2", "{-1}", "{0,}"};
    for (const char* format : malformed) {
        EXPECT_FALSE(TryFormat(format, 5).has_value()) << format;
    }
    EXPECT_EQ(TryFormat("{0}", 5).value_or(""), "5");
    // A bad item does not stop the rest: {1} stays as written and {0} is still filled in.
    EXPECT_EQ(Format("a {1} b {0}", 5), "a {1} b 5");
    EXPECT_EQ(Format("{0", 5), "{0");
}

} // namespace
} // namespace Runtime
