/*
 * Samples a curve from a list of keyframes held in time order. The constructor sorts, AddKey
 * inserts in place, and the factories go through the constructor, because the binary search in
 * Evaluate gives wrong segments on unsorted keys.
 */
#include "engine/tween/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace Engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : mKeys(std::move(keys)) {
    // Stable, so keys sharing a time keep their given order and form a jump: the curve approaches
    // the first one's value and takes the last one's at that time.
    std::stable_sort(mKeys.begin(), mKeys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    float span = timeEnd - timeStart;
    // Both inner tangents equal the chord's slope, which reduces the cubic to a straight line.
    // Equal times get slope 0 instead of a division by zero.
    float slope = span != 0.0f ? (valueEnd - valueStart) / span : 0.0f;
    return AnimationCurve({{timeStart, valueStart, 0.0f, slope}, {timeEnd, valueEnd, slope, 0.0f}});
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    return AnimationCurve({{timeStart, valueStart, 0.0f, 0.0f}, {timeEnd, valueEnd, 0.0f, 0.0f}});
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    return AnimationCurve({{timeStart, value, 0.0f, 0.0f}, {timeEnd, value, 0.0f, 0.0f}});
}

void AnimationCurve::AddKey(Keyframe key) {
    // Goes after existing keys of the same time, matching the stable sort.
    auto at =
        std::upper_bound(mKeys.begin(), mKeys.end(), key.time, [](float t, const Keyframe& k) { return t < k.time; });
    mKeys.insert(at, key);
}

float AnimationCurve::Evaluate(float time) const {
    if (mKeys.empty())
        return 0.0f;
    if (time <= mKeys.front().time || mKeys.size() == 1)
        return mKeys.front().value;
    if (time >= mKeys.back().time)
        return mKeys.back().value;
    // The clamps above leave a finite time strictly between the first and last key, so both
    // neighbours exist.
    auto next =
        std::upper_bound(mKeys.begin(), mKeys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    float dt = b.time - a.time;
    if (dt <= 0.0f)
        return b.value;
    // An infinite tangent is a step.
    if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent))
        return a.value;
    float t = (time - a.time) / dt;
    float t2 = t * t;
    float t3 = t2 * t;
    // Hermite weights. Tangents are value per unit of time while t runs 0 to 1, hence the dt
    // factors.
    float h00 = 2.0f * t3 - 3.0f * t2 + 1.0f;
    float h10 = t3 - 2.0f * t2 + t;
    float h01 = -2.0f * t3 + 3.0f * t2;
    float h11 = t3 - t2;
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

} // namespace Engine
