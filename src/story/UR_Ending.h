/*
 * Marks which finale a book is and reduces that marker to the upright or reversed choice, dropping
 * the book number.
 */
#pragma once

#include <cstdint>

#include "runtime/Enum.h"
#include "save/MenuChoiceType.h"

namespace Talvorin {

// The finale marker of a book; None for every regular book.
enum class UR_Ending : std::int32_t {
    None = 0,
    Book20_Upright = 1,
    Book20_Reverse = 2,
    Book21_Upright = 3,
    Book21_Reverse = 4
};
RUNTIME_ENUM(UR_Ending, None, Book20_Upright, Book20_Reverse, Book21_Upright, Book21_Reverse)

inline MenuChoiceType EndingTypeOf(UR_Ending marker) {
    switch (marker) {
    case UR_Ending::Book20_Upright:
    case UR_Ending::Book21_Upright: return MenuChoiceType::Upright;
    case UR_Ending::Book20_Reverse:
    case UR_Ending::Book21_Reverse: return MenuChoiceType::Reversed;
    // None lands here, as does a number outside the enum, so a regular book yields no ending.
    default: return MenuChoiceType::None;
    }
}

} // namespace Talvorin
