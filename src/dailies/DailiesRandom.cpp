/*
 * Seeds four separate generators from one number; since the XOR constants are non-zero and differ,
 * no two streams start from the same seed, whatever is passed.
 */
#include "dailies/DailiesRandom.h"

#include "engine/core/ResetRegistry.h"

namespace Talvorin {

DailiesRandom& DailiesRandom::Instance() {
    static DailiesRandom instance;
    static Engine::ResetRegistration reset{"Talvorin.DailiesRandom", [] { instance = DailiesRandom{}; }};
    return instance;
}

void DailiesRandom::Seed(std::uint32_t seed) {
    mCheckIn.InitState(seed);
    mWheel.InitState(seed ^ 0x9E3779B9u);
    mDraw.InitState(seed ^ 0x7F4A7C15u);
    mPools.InitState(seed ^ 0x85EBCA6Bu);
}

} // namespace Talvorin
