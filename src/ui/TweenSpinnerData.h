#pragma once
// How a spinner turns: extra whole revolutions, direction, trail copies and their delay, easing.

#include "engine/tween/AnimationCurve.h"

namespace Talvorin {

struct TweenSpinnerData {
    enum class Direction { Clockwise = -1, CounterClockwise = 1 };

    int extraRevolutions = 0;
    Direction direction = Direction::Clockwise;
    int trailCount = 0;
    float trailDelay = 0.0f;
    Engine::AnimationCurve curve;
    float spinnerSize = 1.0f;
};

} // namespace Talvorin
