/*
 * Recovers a pair from its key using the key's integer square root.
 */
#include "foundation/MathHelpers.h"

#include <cmath>

namespace Talvorin {

void MathHelpers::UnpairUnsigned(std::int32_t z, std::int32_t& x, std::int32_t& y) {
    auto b = static_cast<std::int32_t>(std::floor(std::sqrt(static_cast<float>(z))));
    // 11 gives b = 3 and r = 2, hence (2, 3).
    std::int32_t r = z - b * b;
    if (r < b) {
        x = r;
        y = b;
    } else {
        x = b;
        y = r - b;
    }
}

} // namespace Talvorin
