#pragma once
// The dailies' own random streams, apart from the engine's shared generator, so that one seed
// ("--dailies-seed N") repeats every check-in roll, spin, draw and text-pool pick.

#include <cstdint>

#include "engine/core/RandomGenerator.h"

namespace Talvorin {

class DailiesRandom {
public:
    static DailiesRandom& Instance();

    // Each stream gets its own seed derived from `seed`, so drawing more in one feature does
    // not shift the others.
    void Seed(std::uint32_t seed);

    Engine::RandomGenerator& CheckIn() { return mCheckIn; }
    Engine::RandomGenerator& Wheel() { return mWheel; }
    Engine::RandomGenerator& Draw() { return mDraw; }
    Engine::RandomGenerator& Pools() { return mPools; }

private:
    Engine::RandomGenerator mCheckIn;
    Engine::RandomGenerator mWheel;
    Engine::RandomGenerator mDraw;
    Engine::RandomGenerator mPools;
};

} // namespace Talvorin
