#pragma once
// A seedable pseudo-random generator (xorshift128) with the engine's ranges:
// integers max-exclusive, floats max-inclusive.

#include <cstdint>

namespace Engine {

class RandomGenerator {
public:
    RandomGenerator(); // seeded from the system's entropy
    explicit RandomGenerator(std::uint32_t seed) { InitState(seed); }

    void InitState(std::uint32_t seed);
    // [min, maxExclusive); min when the range is empty.
    int Range(int min, int maxExclusive);
    // [min, maxInclusive].
    float Range(float min, float maxInclusive);
    // [0, 1] inclusive.
    float Value();
    std::uint32_t NextUInt();

private:
    std::uint32_t mState[4] = {0, 0, 0, 0};
};

} // namespace Engine
