/*
 * Checks that enums registered through the RUNTIME_ macros turn into text, parse back from text
 * and list their values. The fixtures are declared in EnumFixture, each registered right after its
 * declaration, and the tests then pass them to EnumToString, ParseEnum, GetEnumValues and
 * IsEnumDefined. They span a plain scoped enum, flags with a combined name, flags without a zero,
 * an unscoped enum with a negative value and an enum nested in a struct.
 */
#include "runtime/Enum.h"

#include <gtest/gtest.h>

namespace EnumFixture {

enum class PronounSet { None, SheHer, HeHim, TheyThem };
RUNTIME_ENUM(PronounSet, None, SheHer, HeHim, TheyThem)

enum class Toggle : std::uint8_t { Music = 1, Sound = 2, Voice = 4, Audio = Music | Sound, Off = 0 };
// Audio is 1 | 2 = 3, so it overlaps Music and Sound when text is built. Off is 0 but is listed
// last, which lets the order test tell declaration order from numeric order.
RUNTIME_FLAGS(Toggle, Music, Sound, Voice, Audio, Off)

enum class NoZero { A = 1, B = 2 };
// No name stands for 0 here, so the text of an empty set has to fall back to "0".
RUNTIME_FLAGS(NoZero, A, B)

enum Plain : int { Minus = -1, Zero = 0 };
RUNTIME_ENUM(Plain, Minus, Zero)

struct Holder {
    enum class Inner { First = 10, Second = 20 };
    RUNTIME_NESTED_ENUM(Inner, First, Second)
};

} // namespace EnumFixture

namespace Runtime {
namespace {

using EnumFixture::Holder;
using EnumFixture::NoZero;
using EnumFixture::PronounSet;
using EnumFixture::Toggle;

TEST(EnumTest, NamesOfPlainValues) {
    EXPECT_EQ(EnumToString(PronounSet::SheHer), "SheHer");
    EXPECT_EQ(EnumToString(static_cast<PronounSet>(7)), "7");
    EXPECT_EQ(EnumToString(EnumFixture::Minus), "Minus");
    EXPECT_EQ(EnumToString(static_cast<EnumFixture::Plain>(-5)), "-5");
    EXPECT_EQ(EnumToString(Holder::Inner::Second), "Second");
}

TEST(EnumTest, FlagsTexts) {
    struct Case {
        std::uint8_t bits;
        const char* text;
    };
    // A combined name wins over its parts: 7 gives Audio (3) and then Voice (4), while 5 lacks bit
    // 2 and stays "Music, Voice". One bit without a name turns the whole value into a number, so 9
    // is "9" and not "Music, 8".
    const Case cases[] = {
        {0, "Off"},          {1, "Music"},        {3, "Audio"}, {5, "Music, Voice"},
        {7, "Audio, Voice"}, {6, "Sound, Voice"}, {8, "8"},     {9, "9"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EnumToString(static_cast<Toggle>(c.bits)), c.text) << int(c.bits);
    }
    EXPECT_EQ(EnumToString(static_cast<NoZero>(0)), "0");
}

TEST(EnumTest, Parsing) {
    struct Case {
        const char* text;
        bool ignoreCase;
        std::optional<PronounSet> value;
    };
    // Outer spaces are ignored, and case matters unless ignoreCase is set. A number must match a
    // declared value: 2 is HeHim, but 4 is one past TheyThem (3). The comma list fails because
    // PronounSet is not registered as flags.
    const Case cases[] = {
        {"TheyThem", false, PronounSet::TheyThem},
        {" HeHim ", false, PronounSet::HeHim},
        {"sheher", false, std::nullopt},
        {"sheher", true, PronounSet::SheHer},
        {"2", false, PronounSet::HeHim},
        {"4", false, std::nullopt},
        {"-1", false, std::nullopt},
        {"99999999999", false, std::nullopt},
        {"SheHer, HeHim", false, std::nullopt},
        {"", false, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseEnum<PronounSet>(c.text, c.ignoreCase), c.value) << c.text;
    }
    EXPECT_EQ(ParseEnum<Toggle>("Music, Voice"), static_cast<Toggle>(5));
    EXPECT_EQ(ParseEnum<Toggle>("music,VOICE", true), static_cast<Toggle>(5));
    // For flags a number needs known bits, not a name of its own: 7 is 1 | 2 | 4, whereas 8 has no
    // declared bit.
    EXPECT_EQ(ParseEnum<Toggle>("7"), static_cast<Toggle>(7));
    EXPECT_EQ(ParseEnum<Toggle>("8"), std::nullopt) << "undefined bit";
    EXPECT_EQ(ParseEnum<Toggle>("Music, Bogus"), std::nullopt);
    EXPECT_EQ(ParseEnum<Toggle>("Music,"), std::nullopt);
    EXPECT_EQ(ParseEnum<Holder::Inner>("20"), Holder::Inner::Second);
    EXPECT_EQ(ParseEnum<EnumFixture::Plain>("-1"), EnumFixture::Minus);
}

TEST(EnumTest, ValuesInDeclarationOrder) {
    EXPECT_EQ(GetEnumValues<Toggle>(),
              (std::vector<Toggle>{Toggle::Music, Toggle::Sound, Toggle::Voice, Toggle::Audio, Toggle::Off}));
    EXPECT_TRUE(IsEnumDefined(Toggle::Audio));
    // 5 parses as Music and Voice, yet no single name has that value, so it does not count as
    // defined.
    EXPECT_FALSE(IsEnumDefined(static_cast<Toggle>(5)));
}

} // namespace
} // namespace Runtime
