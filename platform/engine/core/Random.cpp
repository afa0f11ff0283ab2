#include "engine/core/Random.h"

namespace Engine {

// Built on first call, seeded from system entropy until InitState replaces the state.
RandomGenerator& Random::Shared() {
    static RandomGenerator generator;
    return generator;
}

} // namespace Engine
