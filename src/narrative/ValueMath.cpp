/*
 * Stateless float arithmetic in which ranges of no length are answered before anything is divided
 * by them. PingPong and LerpAngle build on Repeat; the other functions stand alone.
 */
#include "narrative/ValueMath.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Tessel::ValueMath {

// Zero gives an infinity of the same sign.
float Inv(float x) { return 1.0f / x; }

// NaN fails the comparison and so gives -1.
float Sign(float x) { return x >= 0.0f ? 1.0f : -1.0f; }

float Round(float x) {
    const float floor = std::floor(x);
    const float diff = x - floor;
    if (diff > 0.5f)
        return floor + 1.0f;
    if (diff < 0.5f)
        return floor;
    // Exactly half way: an even floor is kept, an odd one goes up. -1.5 has floor -2 and stays
    // there; -0.5 has floor -1 and becomes 0.
    return std::fmod(floor, 2.0f) == 0.0f ? floor : floor + 1.0f;
}

std::int32_t ToInt32(float x) {
    if (std::isnan(x))
        return 0;
    // 2^31 is the first float past the range; the lower end is exact.
    if (x >= 2147483648.0f)
        return std::numeric_limits<std::int32_t>::max();
    if (x <= -2147483648.0f)
        return std::numeric_limits<std::int32_t>::min();
    // The cast cuts toward zero and is undefined outside the range, which is why the checks come
    // first.
    return std::int32_t(x);
}

float Repeat(float value, float lower, float upper) {
    const float length = upper - lower;
    // Written as a negation so that a NaN length ends here too.
    if (!(length > 0.0f))
        return lower;
    const float t = value - lower;
    // Takes off whole lengths: in 0..360, 370 gives 10 and -10 gives 350. The clamp catches
    // rounding that lands just outside.
    return lower + std::clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float PingPong(float value, float lower, float upper) {
    const float length = upper - lower;
    if (!(length > 0.0f))
        return lower;
    // There and back is two lengths. In 0..10, a value of 13 gives t = 13 and the result 10 - |13
    // - 10| = 7.
    const float t = Repeat(value - lower, 0.0f, 2.0f * length);
    return lower + length - std::fabs(t - length);
}

float LerpAngle(float a, float b, float t) {
    float delta = Repeat(b - a, 0.0f, 360.0f);
    // From 10 to 350 the difference is 340, so the turn is -20. The result is not wrapped: 350 to
    // 10 ends at 370.
    if (delta > 180.0f)
        delta -= 360.0f;
    return a + delta * std::clamp(t, 0.0f, 1.0f);
}

float InvLerp(float a, float b, float value) { return a == b ? 0.0f : (value - a) / (b - a); }

float Map(float value, float lower, float upper, float newLower, float newUpper) {
    if (upper == lower)
        return newLower;
    // Values outside the first range carry on along the same line; nothing is clamped.
    return newLower + (value - lower) * (newUpper - newLower) / (upper - lower);
}

float EvaluateCurve(std::span<const Engine::Vector2> keys, float time) {
    if (keys.empty())
        return 0.0f;
    if (time <= keys.front().x)
        return keys.front().y;
    if (time >= keys.back().x)
        return keys.back().y;
    // The two checks above leave time strictly between the first and last key, so the key found
    // has one before it.
    const auto after =
        std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Engine::Vector2& key) { return t < key.x; });
    const Engine::Vector2 b = *after, a = *(after - 1);
    return b.x == a.x ? b.y : a.y + (b.y - a.y) * (time - a.x) / (b.x - a.x);
}

} // namespace Tessel::ValueMath
