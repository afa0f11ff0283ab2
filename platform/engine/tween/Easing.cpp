/*
 * Turns progress into eased progress with one closed formula per ease, keeping no state. Evaluate
 * settles both ends before its switch for all eases but Flash, so the formulas only have to hold
 * between them. Bounce, Elastic and Flash have helpers; the other directions of Bounce and Elastic
 * are made by mirroring their helper in time and value.
 */
#include "engine/tween/Easing.h"

#include "engine/core/Mathf.h"

#include <cmath>

namespace Engine {

namespace {

constexpr float kPi = Mathf::PI;
constexpr float kHalfPi = Mathf::PI * 0.5f;

// Four parabolas of equal curvature that meet at height 1. The second is centred on 1.5/d with its
// low point at 0.75; at its edges, 0.5/d away, n * t * t adds 0.25 and brings it back to 1. The
// last arc ends at t = 1 in the same way.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d)
        return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float Elastic(float t, float amplitude, float period) {
    // Amplitudes below 1 would not reach the end at the peaks: the usual form takes 1 then.
    float p = period > 0.0f ? period : 0.3f;
    float a = amplitude;
    float s;
    // The phase shift s makes the sine equal 1/a at t = 1, so the result there is exactly 1. For a
    // = 2, asin(0.5) is a twelfth of a turn, s is p / 12, and 2 * 0.5 = 1. The asin needs a to be
    // at least 1, which this branch ensures.
    if (a < 1.0f) {
        a = 1.0f;
        s = p / 4.0f;
    } else {
        s = p / (2.0f * kPi) * std::asin(1.0f / a);
    }
    return -(a * std::pow(2.0f, 10.0f * (t - 1.0f)) * std::sin(((t - 1.0f) - s) * (2.0f * kPi) / p));
}

// A triangle wave: even trips rise, odd ones fall. With count 3 and t = 0.6, x is 1.8, k is 1, f
// is 0.8 and the result is 0.2.
float Flash(float t, float overshoot) {
    int count = std::max(1, Mathf::RoundToInt(overshoot));
    float x = t * static_cast<float>(count);
    if (x >= static_cast<float>(count))
        return count % 2 == 1 ? 1.0f : 0.0f;
    int k = static_cast<int>(std::floor(x));
    float f = x - static_cast<float>(k);
    return k % 2 == 0 ? f : 1.0f - f;
}

} // namespace

float Easing::Evaluate(Ease ease, float t, float overshoot, float period) {
    // Gives exact ends where a formula only comes close (InExpo at 0 would be 2^-10) and keeps the
    // Circ square roots off negative numbers. Flash is let through because it may end at 0.
    if (t <= 0.0f && ease != Ease::Flash)
        return 0.0f;
    if (t >= 1.0f && ease != Ease::Flash)
        return 1.0f;
    switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1.0f - std::cos(t * kHalfPi);
    case Ease::OutSine: return std::sin(t * kHalfPi);
    case Ease::InOutSine: return -0.5f * (std::cos(kPi * t) - 1.0f);
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return -t * (t - 2.0f);
    case Ease::InOutQuad: return t < 0.5f ? 2.0f * t * t : -1.0f + (4.0f - 2.0f * t) * t;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: {
        float u = t - 1.0f;
        return u * u * u + 1.0f;
    }
    case Ease::InOutCubic: {
        if (t < 0.5f)
            return 4.0f * t * t * t;
        float u = 2.0f * t - 2.0f;
        return 0.5f * u * u * u + 1.0f;
    }
    case Ease::InQuart: return t * t * t * t;
    // An even power loses the sign of u, so it is subtracted from 1, where the odd powers of
    // OutCubic and OutQuint are added.
    case Ease::OutQuart: {
        float u = t - 1.0f;
        return 1.0f - u * u * u * u;
    }
    case Ease::InOutQuart: {
        if (t < 0.5f)
            return 8.0f * t * t * t * t;
        // Here u runs from -0.5 to 0, not from -1 as in the cubic and quintic, so the factor is 8:
        // at t = 0.5, 8 * 0.0625 leaves 0.5 and the halves meet.
        float u = t - 1.0f;
        return 1.0f - 8.0f * u * u * u * u;
    }
    case Ease::InQuint: return t * t * t * t * t;
    case Ease::OutQuint: {
        float u = t - 1.0f;
        return u * u * u * u * u + 1.0f;
    }
    case Ease::InOutQuint: {
        if (t < 0.5f)
            return 16.0f * t * t * t * t * t;
        float u = 2.0f * t - 2.0f;
        return 0.5f * u * u * u * u * u + 1.0f;
    }
    case Ease::InExpo: return std::pow(2.0f, 10.0f * (t - 1.0f));
    case Ease::OutExpo: return 1.0f - std::pow(2.0f, -10.0f * t);
    case Ease::InOutExpo:
        return t < 0.5f ? 0.5f * std::pow(2.0f, 20.0f * t - 10.0f) : 1.0f - 0.5f * std::pow(2.0f, -20.0f * t + 10.0f);
    case Ease::InCirc: return 1.0f - std::sqrt(1.0f - t * t);
    case Ease::OutCirc: {
        float u = t - 1.0f;
        return std::sqrt(1.0f - u * u);
    }
    case Ease::InOutCirc: {
        if (t < 0.5f)
            return 0.5f * (1.0f - std::sqrt(1.0f - 4.0f * t * t));
        float u = 2.0f * t - 2.0f;
        return 0.5f * (std::sqrt(1.0f - u * u) + 1.0f);
    }
    case Ease::InElastic: return Elastic(t, overshoot, period);
    case Ease::OutElastic: return 1.0f - Elastic(1.0f - t, overshoot, period);
    case Ease::InOutElastic:
        return t < 0.5f ? 0.5f * Elastic(2.0f * t, overshoot, period)
                        : 1.0f - 0.5f * Elastic(2.0f - 2.0f * t, overshoot, period);
    // Negative until t passes overshoot / (overshoot + 1), about 0.63 for the default.
    case Ease::InBack: return t * t * ((overshoot + 1.0f) * t - overshoot);
    case Ease::OutBack: {
        float u = t - 1.0f;
        return u * u * ((overshoot + 1.0f) * u + overshoot) + 1.0f;
    }
    case Ease::InOutBack: {
        // Each half is drawn at half height, which would halve the overshoot too; with the default
        // value the larger factor keeps the dip near 0.1, as in InBack.
        float s = overshoot * 1.525f;
        if (t < 0.5f) {
            float u = 2.0f * t;
            return 0.5f * (u * u * ((s + 1.0f) * u - s));
        }
        float u = 2.0f * t - 2.0f;
        return 0.5f * (u * u * ((s + 1.0f) * u + s) + 2.0f);
    }
    case Ease::InBounce: return 1.0f - OutBounce(1.0f - t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce:
        return t < 0.5f ? 0.5f * (1.0f - OutBounce(1.0f - 2.0f * t)) : 0.5f * OutBounce(2.0f * t - 1.0f) + 0.5f;
    // Out of range progress skipped the early returns, so it is clamped here.
    case Ease::Flash: return Flash(Mathf::Clamp01(t), overshoot);
    }
    // Reached only by a value outside the enumerators, which is treated as linear.
    return t;
}

} // namespace Engine
