/*
 * Picks an index by walking running sums of the weights until one passes a random draw. The plain
 * roll draws an integer below a total the caller supplies, while the extended one computes its own
 * total and draws a float. Index 0 is also the answer for an empty list, so callers must rule that
 * case out themselves.
 */
#include "foundation/WeightedRandomSimple.h"

#include "engine/core/Random.h"

namespace Talvorin {

std::int32_t WeightedRandomSimple::GetTotalWeight(const std::vector<std::int32_t>& weights) {
    std::int32_t total = 0;
    for (std::int32_t w : weights) {
        total += w;
    }
    return total;
}

// With weights 2, 3 and 5 and a total of 10, rolls 0 to 1 give index 0, 2 to 4 give 1, and 5 to 9
// give 2.
std::int32_t WeightedRandomSimple::WeightedRoll(const std::vector<std::int32_t>& weights, std::int32_t total) {
    std::int32_t roll = total > 0 ? Engine::Random::Range(0, total) : 0;
    std::int32_t sum = 0;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        sum += weights[i];
        if (sum > roll) {
            return static_cast<std::int32_t>(i);
        }
    }
    return 0;
}

std::int32_t WeightedRandomSimple::WeightedRollEZ(const std::vector<std::int32_t>& weights) {
    return WeightedRoll(weights, GetTotalWeight(weights));
}

std::int32_t WeightedRandomSimple::WeightedRollExt(const std::vector<std::int32_t>& weights) {
    std::int64_t total = 0;
    for (std::int32_t w : weights) {
        // Negative weights count as zero, matching the skip in the loop below; the 64-bit sum
        // leaves room for large weights.
        total += w > 0 ? w : 0;
    }
    if (total <= 0) {
        return 0;
    }
    float draw = Engine::Random::Value() * static_cast<float>(total);
    std::int64_t sum = 0;
    std::int32_t last = 0;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        if (weights[i] <= 0) {
            continue;
        }
        sum += weights[i];
        last = static_cast<std::int32_t>(i);
        if (static_cast<float>(sum) > draw) {
            return last;
        }
    }
    return last; // a draw of exactly the total
}

} // namespace Talvorin
