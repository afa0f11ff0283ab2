#pragma once
// Draws keys without replacement, each in proportion to its integer weight; a draw with no
// positive weight left fails.

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/RandomGenerator.h"

namespace Talvorin {

class WeightedRandomSelector {
public:
    void Reserve(std::size_t count) { mEntries.reserve(count); }
    // Negative weights count as 0.
    void Add(std::int32_t key, std::int32_t weight);
    std::optional<std::int32_t> Draw(Engine::RandomGenerator& random);
    std::int64_t TotalWeight() const { return mTotal; }

private:
    struct Entry {
        std::int32_t key;
        std::int32_t weight;
    };
    std::vector<Entry> mEntries;
    std::int64_t mTotal = 0;
};

} // namespace Talvorin
