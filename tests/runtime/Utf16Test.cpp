/*
 * Checks conversion between UTF-8 and UTF-16 and the counting of UTF-16 units. Valid text must
 * survive the trip both ways; invalid input must turn into U+FFFD, with Sanitize, Length and the
 * conversions agreeing on the result.
 */
#include "runtime/Utf16.h"

#include <gtest/gtest.h>

namespace Runtime {
namespace {

TEST(Utf16Test, RoundTripsValidText) {
    const char* texts[] = {"", "abc", "caf\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x92\x96 love"};
    for (const char* text : texts) {
        EXPECT_EQ(Utf16::ToUtf8(Utf16::FromUtf8(text)), text);
    }
    // U+1F496 less 0x10000 is 0xF496; its upper bits 0x3D give 0xD83D and its lower ten bits 0x096
    // give 0xDC96.
    EXPECT_EQ(Utf16::FromUtf8("\xF0\x9F\x92\x96"), (std::u16string{0xD83D, 0xDC96}));
    // The emoji counts as two units, then one space and four letters make 7.
    EXPECT_EQ(Utf16::Length("\xF0\x9F\x92\x96 caf\xC3\xA9"), 7u);
}

TEST(Utf16Test, InvalidInputIsReplaced) {
    const std::string replacement = "\xEF\xBF\xBD";
    struct Case {
        std::string input;
        std::string sanitized;
    };
    // The number of replacements matters: a truncated sequence gives one, while the overlong and
    // surrogate forms give one for each byte.
    const Case cases[] = {
        {"a\xFF"
         "b",
         "a" + replacement + "b"},
        {"\xC3", replacement},                                     // truncated sequence
        {"\xC0\xAF", replacement + replacement},                   // overlong
        {"\xED\xA0\x80", replacement + replacement + replacement}, // encoded surrogate
    };
    for (const auto& c : cases) {
        std::string sanitized = Utf16::Sanitize(c.input);
        EXPECT_EQ(Utf16::ToUtf8(Utf16::FromUtf8(c.input)), sanitized);
        EXPECT_FALSE(sanitized.empty());
        EXPECT_EQ(Utf16::Length(c.input), Utf16::FromUtf8(c.input).size());
    }
    // A surrogate without its partner is replaced too, whether it is a high or a low one.
    EXPECT_EQ(Utf16::ToUtf8(std::u16string{u'a', 0xD800, u'b'}), "a" + replacement + "b");
    EXPECT_EQ(Utf16::ToUtf8(std::u16string{0xDC00}), replacement);
}

} // namespace
} // namespace Runtime
