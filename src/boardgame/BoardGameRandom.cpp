#include "boardgame/BoardGameRandom.h"

#include <limits>

namespace Talvorin {

std::int32_t BoardGameRandom::WeightedRollExt(const std::vector<std::int32_t>& weights) {
    std::int64_t total = 0;
    for (std::int32_t w : weights) {
        total += w > 0 ? w : 0;
    }
    if (total <= 0) {
        return 0;
    }
    // Weights come from authored data; a sum beyond an int draw is clamped rather than wrapped.
    const int bound =
        total > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(total);
    const std::int64_t r = Range(0, bound);
    std::int64_t sum = 0;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        if (weights[i] <= 0) {
            continue;
        }
        sum += weights[i];
        if (sum > r) {
            return static_cast<std::int32_t>(i);
        }
    }
    return static_cast<std::int32_t>(weights.size() - 1);
}

} // namespace Talvorin
