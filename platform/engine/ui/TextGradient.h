#pragma once
// Four corner colours laid over every glyph of a text, blended across the glyph's quad.
// A label multiplies them with its own (or a <color> tag's) colour, so fades keep working.

#include "engine/core/Color.h"

namespace Engine {

struct TextGradient {
    Color topLeft = Color::White();
    Color topRight = Color::White();
    Color bottomLeft = Color::White();
    Color bottomRight = Color::White();

    static constexpr TextGradient Vertical(Color top, Color bottom) { return {top, top, bottom, bottom}; }
    static constexpr TextGradient Horizontal(Color left, Color right) { return {left, right, left, right}; }

    // u runs 0..1 left to right, v 0..1 top to bottom; both are clamped.
    constexpr Color At(float u, float v) const {
        Color top = Color::Lerp(topLeft, topRight, u);
        Color bottom = Color::Lerp(bottomLeft, bottomRight, u);
        return Color::Lerp(top, bottom, v);
    }
    constexpr bool operator==(const TextGradient&) const = default;
};

} // namespace Engine
