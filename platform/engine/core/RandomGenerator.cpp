/*
 * Expands one seed into four words of state and derives every integer and float from NextUInt.
 * Equal seeds and equal call sequences therefore give equal results.
 */
#include "engine/core/RandomGenerator.h"

#include <random>

namespace Engine {

RandomGenerator::RandomGenerator() {
    std::random_device device;
    InitState(device());
}

void RandomGenerator::InitState(std::uint32_t seed) {
    // Spread the seed over the four words (the recurrence must not start all zero).
    const std::uint32_t k = 1812433253u;
    mState[0] = seed;
    mState[1] = k * mState[0] + 1u;
    mState[2] = k * mState[1] + 1u;
    mState[3] = k * mState[2] + 1u;
    if ((mState[0] | mState[1] | mState[2] | mState[3]) == 0) {
        mState[0] = 1;
    }
}

std::uint32_t RandomGenerator::NextUInt() {
    // Mix the oldest word before the shift below overwrites it.
    std::uint32_t t = mState[0] ^ (mState[0] << 11);
    mState[0] = mState[1];
    mState[1] = mState[2];
    mState[2] = mState[3];
    mState[3] = mState[3] ^ (mState[3] >> 19) ^ t ^ (t >> 8);
    return mState[3];
}

int RandomGenerator::Range(int min, int maxExclusive) {
    // An empty range returns without drawing, so the sequence does not advance.
    if (maxExclusive <= min) {
        return min;
    }
    // The width can exceed an int, hence 64 bits. For Range(-2, 3) the span is 5, and a draw of 13
    // gives -2 + 3 = 1.
    auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
    return static_cast<int>(min + static_cast<std::int64_t>(NextUInt() % span));
}

// A float holds 23-bit integers exactly, so the largest draw divides to exactly 1.
float RandomGenerator::Value() { return static_cast<float>(NextUInt() & 0x7FFFFFu) / static_cast<float>(0x7FFFFFu); }

float RandomGenerator::Range(float min, float maxInclusive) { return min + (maxInclusive - min) * Value(); }

} // namespace Engine
