/*
 * Runs the hex parser over a table that pairs each text with its number, or with an empty optional
 * where it must be refused.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string_view>

#include "runtime/Ascii.h"

using Runtime::Ascii::ParseHex;

TEST(AsciiTest, ParseHexTakesOneToSixteenDigitsAndNothingElse) {
    struct Case {
        std::string_view text;
        std::optional<std::uint64_t> value;
    };
    // Sixteen digits of four bits fill the 64-bit result exactly.
    const Case cases[] = {
        {"0", 0},
        {"fF", 255},
        {"a1B2", 0xa1b2},
        {"ffffffffffffffff", 0xffffffffffffffffull},
        {"", std::nullopt},
        {"10000000000000000", std::nullopt}, // seventeen digits would overflow
        {"0x1", std::nullopt},
        {"1g", std::nullopt},
        {" 1", std::nullopt},
        {"-1", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseHex(c.text), c.value) << c.text;
}
