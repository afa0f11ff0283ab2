#pragma once

#include <string>

namespace Content {

// Straight (not premultiplied) RGBA, each channel 0..1.
struct Color {
    float r = 0, g = 0, b = 0, a = 1;

    // "#rrggbb" or "#rrggbbaa"; anything else throws ContentError naming `file`.
    static Color Parse(const std::string& text, const std::string& file);
    static Color Lerp(const Color& from, const Color& to, float t);
    Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    Color Scaled(float factor) const;
};

} // namespace Content
