#pragma once
// A colour ramp: colour keys and alpha keys over 0..1, blended linearly between keys
// and held beyond the first and last.

#include "engine/core/Color.h"

#include <vector>

namespace Engine {

struct GradientColorKey {
    Color color = Color::White();
    float time = 0.0f;
};

struct GradientAlphaKey {
    float alpha = 1.0f;
    float time = 0.0f;
};

class Gradient {
public:
    Gradient() = default;
    // Keys in any order; they are kept sorted.
    void SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);
    const std::vector<GradientColorKey>& colorKeys() const { return mColors; }
    const std::vector<GradientAlphaKey>& alphaKeys() const { return mAlphas; }
    // White without keys.
    Color Evaluate(float time) const;

private:
    std::vector<GradientColorKey> mColors;
    std::vector<GradientAlphaKey> mAlphas;
};

} // namespace Engine
