/*
 * Checks parsing, printing and generation of GUIDs. One parsed value is printed in several layouts
 * and as bytes, malformed texts must give no value, and new values must carry the version and
 * variant marks and survive a trip through text.
 */
#include "runtime/Guid.h"

#include <gtest/gtest.h>

namespace Runtime {
namespace {

TEST(GuidTest, TextsAndByteLayout) {
    auto guid = Guid::Parse(" {12345678-9ABC-DEF0-1234-56789ABCDEF0} ");
    ASSERT_TRUE(guid);
    EXPECT_EQ(guid->ToString(), "12345678-9abc-def0-1234-56789abcdef0");
    EXPECT_EQ(guid->ToString("N"), "123456789abcdef0123456789abcdef0");
    EXPECT_EQ(guid->ToString("B"), "{12345678-9abc-def0-1234-56789abcdef0}");
    EXPECT_EQ(guid->ToString("P"), "(12345678-9abc-def0-1234-56789abcdef0)");
    EXPECT_EQ(guid->ToString("Z"), "");
    auto bytes = guid->ToByteArray();
    // The first three groups are stored with their low byte first: 12345678 puts 0x78 at index 0
    // and 0x12 at index 3, and 9ABC puts 0xBC at index 4. The fourth group starts at index 8 with
    // its first written byte.
    EXPECT_EQ(bytes[0], 0x78);
    EXPECT_EQ(bytes[3], 0x12);
    EXPECT_EQ(bytes[4], 0xBC);
    EXPECT_EQ(bytes[6], 0xF0);
    EXPECT_EQ(bytes[8], 0x12);
    EXPECT_EQ(Guid::Parse("123456789abcdef0123456789abcdef0"), guid);
    EXPECT_EQ(Guid::Empty.ToString(), "00000000-0000-0000-0000-000000000000");
}

TEST(GuidTest, RejectsMalformedTexts) {
    // The rows include a missing digit, a non-hex letter, a brace closed by a parenthesis, a
    // hyphen one place late and a trailing character.
    const char* texts[] = {
        "",
        "12345678-9abc-def0-1234-56789abcdef",
        "g2345678-9abc-def0-1234-56789abcdef0",
        "{12345678-9abc-def0-1234-56789abcdef0)",
        "123456789-abc-def0-1234-56789abcdef0",
        "123456789abcdef0123456789abcdef",
        "12345678-9abc-def0-1234-56789abcdef0x",
    };
    for (const char* text : texts) {
        EXPECT_FALSE(Guid::Parse(text).has_value()) << text;
    }
}

TEST(GuidTest, NewGuidsAreRandomVersionFour) {
    Guid a = Guid::NewGuid();
    Guid b = Guid::NewGuid();
    EXPECT_NE(a, b);
    EXPECT_NE(a, Guid::Empty);
    std::string text = a.ToString();
    // Index 14 opens the third group (8 + 1 + 4 + 1) and holds the version. Index 19 opens the
    // fourth, whose top two bits are 10, so its digit is 8, 9, a or b.
    EXPECT_EQ(text[14], '4');
    EXPECT_NE(std::string("89ab").find(text[19]), std::string::npos);
    EXPECT_EQ(Guid::Parse(text), a);
}

} // namespace
} // namespace Runtime
