#pragma once
// The one shared generator. Features that own their sequence keep a RandomGenerator.

#include "engine/core/RandomGenerator.h"

namespace Engine {

class Random {
public:
    static void InitState(std::uint32_t seed) { Shared().InitState(seed); }
    static int Range(int min, int maxExclusive) { return Shared().Range(min, maxExclusive); }
    static float Range(float min, float maxInclusive) { return Shared().Range(min, maxInclusive); }
    static float Value() { return Shared().Value(); }
    static RandomGenerator& Shared();
};

} // namespace Engine
