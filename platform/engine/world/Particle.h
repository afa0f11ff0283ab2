#pragma once
// One live particle, as the particle system hands it out and takes it back.

#include "engine/core/Color.h"
#include "engine/core/Vector3.h"

#include <cstdint>

namespace Engine {

struct Particle {
    Vector3 position; // in the system's simulation space
    Vector3 velocity;
    float startLifetime = 1.0f;
    // 0 or less: the particle dies at the next step.
    float remainingLifetime = 1.0f;
    float startSize = 1.0f;
    Color startColor = Color::White();
    float rotation = 0.0f; // degrees about z
    float angularVelocity = 0.0f;
    std::uint32_t randomSeed = 0;

    // 0 at birth, 1 at death.
    float AgeFraction() const { return startLifetime > 0.0f ? 1.0f - remainingLifetime / startLifetime : 1.0f; }
};

} // namespace Engine
