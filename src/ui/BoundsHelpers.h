#pragma once
// Boxes and random points in them (the sparks land at a random point of a box).

#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/world/Bounds.h"

namespace Talvorin::BoundsHelpers {

Engine::Rect BoundsToRect(const Engine::Bounds& bounds);
// Three draws of the shared generator, x, y, z in that order.
Engine::Vector3 RandomPointInBounds(const Engine::Bounds& bounds);
// A point in a box of the rectangle's size centred on its position (its lower-left corner).
Engine::Vector2 RandomPointInRect(const Engine::Rect& rect);

} // namespace Talvorin::BoundsHelpers
