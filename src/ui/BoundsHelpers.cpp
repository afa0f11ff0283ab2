/*
 * Flattens world boxes to rectangles, dropping z, and picks random points by offsetting a centre
 * by a fraction of the size.
 */
#include "ui/BoundsHelpers.h"

#include "engine/core/Random.h"

namespace Talvorin::BoundsHelpers {

Engine::Rect BoundsToRect(const Engine::Bounds& bounds) {
    Engine::Vector3 lo = bounds.min();
    Engine::Vector3 hi = bounds.max();
    return Engine::Rect::MinMax(lo.x, lo.y, hi.x, hi.y);
}

Engine::Vector3 RandomPointInBounds(const Engine::Bounds& bounds) {
    float rx = Engine::Random::Value();
    float ry = Engine::Random::Value();
    float rz = Engine::Random::Value();
    // Subtracting 0.5 centres the draw: with centre 4 and size 10, a draw of 0.25 gives 4 - 2.5 =
    // 1.5.
    return {bounds.center.x + (rx - 0.5f) * bounds.size.x, bounds.center.y + (ry - 0.5f) * bounds.size.y,
            bounds.center.z + (rz - 0.5f) * bounds.size.z};
}

Engine::Vector2 RandomPointInRect(const Engine::Rect& rect) {
    float rx = Engine::Random::Value();
    float ry = Engine::Random::Value();
    return {rect.x + (rx - 0.5f) * rect.width, rect.y + (ry - 0.5f) * rect.height};
}

} // namespace Talvorin::BoundsHelpers
