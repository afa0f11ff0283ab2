#pragma once

#include <cstdint>
#include <string>

namespace Talvorin {

class RomanNumeral {
public:
    // Empty for 0 and below.
    static std::string ToRoman(std::int32_t number);
};

} // namespace Talvorin
