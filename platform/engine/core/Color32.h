/*
 * Stores a colour as four bytes and converts it to and from the float form, clamping and rounding
 * on the way in.
 */
#pragma once

#include "engine/core/Color.h"

#include <cstdint>

namespace Engine {

// 8-bit rgba, what textures and the renderer hold.
struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 255;

    constexpr Color32() = default;
    constexpr Color32(std::uint8_t r_, std::uint8_t g_, std::uint8_t b_, std::uint8_t a_ = 255)
        : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color32&) const = default;

    // Clamps first, since an out-of-range float cast to a byte is undefined. Adding 0.5 rounds to
    // nearest: 0.5 gives 127.5, then 128.0, so 128.
    static constexpr std::uint8_t ToByte(float v) {
        float c = v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
        return static_cast<std::uint8_t>(c * 255.0f + 0.5f);
    }
    static constexpr Color32 FromColor(Color c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }
    constexpr Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
};

} // namespace Engine
