#pragma once
// Szudzik pairing: an ordered pair of small non-negative integers as one saved key.

#include <cstdint>

namespace Talvorin {

class MathHelpers {
public:
    static constexpr std::int32_t PairUnsigned(std::int32_t x, std::int32_t y) {
        return x < y ? y * y + x : x * x + x + y;
    }
    // Exact while both values are below 4096 (the root is taken in single precision).
    static void UnpairUnsigned(std::int32_t z, std::int32_t& x, std::int32_t& y);
};

} // namespace Talvorin
