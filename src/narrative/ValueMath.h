#pragma once
// The float functions behind the math commands, kept free of the commands so each can be
// checked alone.

#include <cstdint>
#include <span>

#include "engine/core/Vector2.h"

namespace Tessel::ValueMath {

float Inv(float x);  // 1 / x
float Sign(float x); // 1 for 0 and above, -1 below
// Halves go to the even neighbour (2.5 -> 2, 3.5 -> 4).
float Round(float x);
// Saturates to the 32-bit range; NaN gives 0.
std::int32_t ToInt32(float x);

// Wraps value into [lower, upper); a range with upper <= lower gives lower.
float Repeat(float value, float lower, float upper);
// Goes back and forth between lower and upper; a range with upper <= lower gives lower.
float PingPong(float value, float lower, float upper);
// A lerp of angles in degrees along the shorter way round; t is clamped to 0..1.
float LerpAngle(float a, float b, float t);
// 0 when a equals b.
float InvLerp(float a, float b, float value);
// The new range's lower end when the first range is empty.
float Map(float value, float lower, float upper, float newLower, float newUpper);
// Linear between keys (time x, value y, in time order), flat before the first and after the
// last; no keys give 0.
float EvaluateCurve(std::span<const Engine::Vector2> keys, float time);

} // namespace Tessel::ValueMath
