#pragma once
// One seeded stream of draws. A game holds two: the game's (spawns, rolls, decisions, heart
// draws, shuffles, the postcard) and the presentation's (courtier, night text, wheels), so a
// screen that draws more or less for its looks never changes what happens in the game.

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/RandomGenerator.h"

namespace Talvorin {

class BoardGameRandom {
public:
    BoardGameRandom() = default;
    explicit BoardGameRandom(std::uint32_t seed) : mGenerator(seed) {}
    virtual ~BoardGameRandom() = default;

    void Seed(std::uint32_t seed) { mGenerator.InitState(seed); }
    // [min, maxExclusive); min when the range is empty.
    virtual int Range(int min, int maxExclusive) { return mGenerator.Range(min, maxExclusive); }

    // r in [0, total of the positive weights); the first index whose running sum exceeds r.
    // 0 when no weight is positive.
    std::int32_t WeightedRollExt(const std::vector<std::int32_t>& weights);

    // Each index swaps with a draw over the whole list.
    template <class List>
    void Shuffle(List& list) {
        const int n = static_cast<int>(list.size());
        for (int i = 0; i < n; ++i) {
            int j = Range(0, n);
            std::swap(list[static_cast<std::size_t>(i)], list[static_cast<std::size_t>(j)]);
        }
    }

private:
    Engine::RandomGenerator mGenerator{0u};
};

} // namespace Talvorin
