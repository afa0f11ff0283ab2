/*
 * Keeps colour and alpha as two separately sorted key lists and samples each on its own, so the
 * two need not share key times or counts.
 */
#include "engine/world/Gradient.h"

#include <algorithm>

namespace Engine {

namespace {

template <class Key, class Value, class Get>
Value Sample(const std::vector<Key>& keys, float t, Value fallback, Get get) {
    if (keys.empty())
        return fallback;
    if (t <= keys.front().time)
        return get(keys.front());
    if (t >= keys.back().time)
        return get(keys.back());
    auto next = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Key& k) { return v < k.time; });
    // The early returns leave t between the first and last times, so upper_bound has a key on both
    // sides. With keys at 0.2 and 0.6, t = 0.3 gives f = 0.25.
    const Key& a = *(next - 1);
    const Key& b = *next;
    float span = b.time - a.time;
    float f = span > 0.0f ? (t - a.time) / span : 1.0f;
    return get(a) + (get(b) - get(a)) * f;
}

} // namespace

void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
    mColors = std::move(colorKeys);
    mAlphas = std::move(alphaKeys);
    // Sample's binary search needs ascending times; a stable sort keeps keys with equal times in
    // the given order.
    std::stable_sort(mColors.begin(), mColors.end(), [](auto& a, auto& b) { return a.time < b.time; });
    std::stable_sort(mAlphas.begin(), mAlphas.end(), [](auto& a, auto& b) { return a.time < b.time; });
}

Color Gradient::Evaluate(float time) const {
    Color c = Sample(mColors, time, Color::White(), [](const GradientColorKey& k) { return k.color; });
    c.a = Sample(mAlphas, time, 1.0f, [](const GradientAlphaKey& k) { return k.alpha; });
    return c;
}

} // namespace Engine
