#pragma once
// An index rolled over integer weights with the engine's shared generator.

#include <cstdint>
#include <vector>

namespace Talvorin {

class WeightedRandomSimple {
public:
    static std::int32_t GetTotalWeight(const std::vector<std::int32_t>& weights);
    // The first index whose running sum exceeds a draw in [0, total); 0 when none does.
    static std::int32_t WeightedRoll(const std::vector<std::int32_t>& weights, std::int32_t total);
    static std::int32_t WeightedRollEZ(const std::vector<std::int32_t>& weights);
    // One draw with replacement, each index weighted by its weight.
    static std::int32_t WeightedRollExt(const std::vector<std::int32_t>& weights);
};

} // namespace Talvorin
