/*
 * Writes a number in Roman numerals by taking away the largest value that still fits and appending
 * its letters, until nothing is left.
 */
#include "story/RomanNumeral.h"

#include <array>
#include <utility>

namespace Talvorin {

std::string RomanNumeral::ToRoman(std::int32_t number) {
    // The values must run from high to low, and the subtractive pairs need their own rows: 49
    // gives XL, then 9 gives IX, where without the 9 row it would come out as VIV.
    static constexpr std::array<std::pair<std::int32_t, const char*>, 13> kPairs{{{1000, "M"},
                                                                                  {900, "CM"},
                                                                                  {500, "D"},
                                                                                  {400, "CD"},
                                                                                  {100, "C"},
                                                                                  {90, "XC"},
                                                                                  {50, "L"},
                                                                                  {40, "XL"},
                                                                                  {10, "X"},
                                                                                  {9, "IX"},
                                                                                  {5, "V"},
                                                                                  {4, "IV"},
                                                                                  {1, "I"}}};
    std::string text;
    for (const auto& [value, letters] : kPairs) {
        // Nothing fits 0 or a negative number, so the text stays empty. With 1000 as the top
        // value, 4000 becomes MMMM.
        while (number >= value) {
            text += letters;
            number -= value;
        }
    }
    return text;
}

} // namespace Talvorin
