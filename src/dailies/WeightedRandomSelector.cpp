/*
 * Picks an entry by walking the weights with a random offset below their total, then removes it,
 * so later draws see only the remaining entries.
 */
#include "dailies/WeightedRandomSelector.h"

#include <algorithm>

namespace Talvorin {

void WeightedRandomSelector::Add(std::int32_t key, std::int32_t weight) {
    // A negative weight would make mTotal disagree with the walk in Draw.
    weight = std::max(weight, 0);
    mEntries.push_back({key, weight});
    mTotal += weight;
}

std::optional<std::int32_t> WeightedRandomSelector::Draw(Engine::RandomGenerator& random) {
    if (mTotal <= 0) {
        return std::nullopt;
    }
    // The total stays far below 2^31 for any deck; NextUInt covers it evenly enough.
    std::int64_t r = static_cast<std::int64_t>(random.NextUInt() % static_cast<std::uint64_t>(mTotal));
    for (std::size_t i = 0; i < mEntries.size(); ++i) {
        // Weights 2, 0, 3 with r = 3: the first leaves 1, the zero can't match, the third wins.
        if (r < mEntries[i].weight) {
            const std::int32_t key = mEntries[i].key;
            mTotal -= mEntries[i].weight;
            mEntries.erase(mEntries.begin() + static_cast<std::ptrdiff_t>(i));
            return key;
        }
        r -= mEntries[i].weight;
    }
    return std::nullopt;
}

} // namespace Talvorin
