/*
 * Checks title, lower and upper casing of UTF-8 text, with accented Latin, Greek and Cyrillic
 * letters written as byte escapes. Input and expected text sit side by side in tables, and the
 * lower-case table is also run backwards through ToUpper.
 */
#include "runtime/TextInfo.h"

#include <gtest/gtest.h>

namespace Runtime {
namespace {

struct Case {
    const char* input;
    const char* expected;
};

TEST(TextInfoTest, TitleCase) {
    // A word wholly in capitals is kept, but hELLO becomes Hello. A hyphen or a digit starts a new
    // word, hence 3Rd, while an apostrophe or underscore does not. Some literals are split because
    // a hex escape would otherwise swallow a following letter such as e.
    const Case cases[] = {
        {"hello world", "Hello World"},
        {"HELLO world", "HELLO World"},
        {"hELLO", "Hello"},
        {"kesh's Book", "Kesh's Book"},
        {"o'neil", "O'neil"},
        {"3rd place", "3Rd Place"},
        {"hello-world", "Hello-World"},
        {"snake_case", "Snake_case"},
        {"\xC3\xA9lodie \xC3\x89LODIE", "\xC3\x89lodie \xC3\x89LODIE"},
        {"stra\xC3\x9F"
         "e",
         "Stra\xC3\x9F"
         "e"},
        {"", ""},
        {"  two  spaces ", "  Two  Spaces "},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TextInfo::ToTitleCase(c.input), c.expected) << c.input;
    }
}

TEST(TextInfoTest, LowerAndUpper) {
    // Each row is checked in both directions, so a pair belongs here only if its letters map one
    // to one.
    const Case lower[] = {
        {"KESH ABC", "kesh abc"},
        {"\xC3\x80\xC3\x89\xC3\x8E \xC4\x9E\xC5\x9E", "\xC3\xA0\xC3\xA9\xC3\xAE \xC4\x9F\xC5\x9F"},
        {"\xC5\xB8", "\xC3\xBF"},
        {"\xD0\x9F\xD0\xA0\xD0\x98", "\xD0\xBF\xD1\x80\xD0\xB8"},
        {"\xCE\xA3\xCE\x86", "\xCF\x83\xCE\xAC"},
        {"\xC3\x97", "\xC3\x97"},
    };
    for (const auto& c : lower) {
        EXPECT_EQ(TextInfo::ToLower(c.input), c.expected) << c.input;
        EXPECT_EQ(TextInfo::ToUpper(c.expected), c.input) << c.expected;
    }
    EXPECT_EQ(TextInfo::ToUpper("\xC3\x9F"), "\xC3\x9F") << "sharp s has no single upper-case letter";
    // Dotless i and, below, final sigma share their capital with another letter, so they are
    // checked upwards only.
    EXPECT_EQ(TextInfo::ToUpper("\xC4\xB1i"), "II");
    EXPECT_EQ(TextInfo::ToUpper("\xCF\x82"), "\xCE\xA3");
    // The invalid byte becomes U+FFFD and the letter after it is still converted.
    EXPECT_EQ(TextInfo::ToUpper("a\xFF"
                                "b"),
              "A\xEF\xBF\xBD"
              "B");
}

} // namespace
} // namespace Runtime
