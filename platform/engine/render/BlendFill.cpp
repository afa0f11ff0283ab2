/*
 * Turns float rectangles into whole pixels and blends a flat colour into a surface on the CPU.
 * BlendFillRect clips the rectangle, prepares one lookup table per channel, then walks the rows,
 * four pixels at a time where SSE2 exists and through the tables for the rest. Both ways must
 * round alike, or the last columns of a row would differ in shade.
 */
#include "engine/render/BlendFill.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Engine {

bool FillPixels(const SDL_FRect& rect, SDL_Rect& pixels) {
    constexpr float kFar = 1 << 24;
    // Written as a negated test so that NaN, which fails every comparison, is refused too. The
    // limit keeps the casts to int in range.
    if (!(std::abs(rect.x) < kFar && std::abs(rect.y) < kFar && std::abs(rect.w) < kFar && std::abs(rect.h) < kFar))
        return false;
    // Casts cut toward zero and sizes are at least 1: x 10.7 with width 0.4 becomes x 10, width 1.
    pixels = SDL_Rect{static_cast<int>(rect.x), static_cast<int>(rect.y), std::max(static_cast<int>(rect.w), 1),
                      std::max(static_cast<int>(rect.h), 1)};
    return true;
}

bool BlendFillRect(SDL_Surface* surface, const SDL_Rect& rect, const SDL_Rect& clip, SDL_Color color) {
    if (!surface || !surface->format || surface->format->format != SDL_PIXELFORMAT_ABGR8888 || !surface->pixels)
        return false;
    const SDL_Rect whole{0, 0, surface->w, surface->h};
    SDL_Rect seen, area;
    // A rectangle wholly outside counts as done; false is kept for surfaces this code cannot fill.
    if (!SDL_IntersectRect(&rect, &clip, &seen) || !SDL_IntersectRect(&seen, &whole, &area))
        return true;
    // SDL premultiplies the colour, then keeps (255 - a) / 255 of each channel, truncating.
    const unsigned a = color.a, keep = 255 - a;
    // With red 200 and alpha 128, add is 100 and keep is 127; an old red of 100 gives 49 + 100 =
    // 149. The sum cannot pass 255, as its parts are at most keep and a.
    const unsigned add[4] = {color.r * a / 255, color.g * a / 255, color.b * a / 255, a};
    std::uint8_t table[4][256];
    for (unsigned v = 0; v < 256; ++v)
        for (int c = 0; c < 4; ++c)
            table[c][v] = static_cast<std::uint8_t>(keep * v / 255 + add[c]);
#if defined(__SSE2__)
    // Four pixels at a time in 16-bit lanes: (x + 1 + (x >> 8)) >> 8 is x / 255 up to 255 * 255.
    const __m128i zero = _mm_setzero_si128(), one = _mm_set1_epi16(1);
    const __m128i times = _mm_set1_epi16(static_cast<short>(keep));
    const __m128i plus = _mm_setr_epi16(
        static_cast<short>(add[0]), static_cast<short>(add[1]), static_cast<short>(add[2]), static_cast<short>(add[3]),
        static_cast<short>(add[0]), static_cast<short>(add[1]), static_cast<short>(add[2]), static_cast<short>(add[3]));
    auto blend = [&](__m128i x) {
        x = _mm_mullo_epi16(x, times);
        x = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, one), _mm_srli_epi16(x, 8)), 8);
        return _mm_add_epi16(x, plus);
    };
#endif
    auto* base = static_cast<std::uint8_t*>(surface->pixels);
    for (int y = area.y; y < area.y + area.h; ++y) {
        std::uint8_t* p = base + static_cast<std::size_t>(y) * static_cast<std::size_t>(surface->pitch) +
                          static_cast<std::size_t>(area.x) * 4;
        int x = 0;
#if defined(__SSE2__)
        for (; x + 4 <= area.w; x += 4, p += 16) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
            const __m128i lo = blend(_mm_unpacklo_epi8(v, zero)), hi = blend(_mm_unpackhi_epi8(v, zero));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm_packus_epi16(lo, hi));
        }
#endif
        // Handles the columns left over: of 10, the vector loop takes 8 and this takes 2. Without
        // SSE2 it takes them all.
        for (; x < area.w; ++x, p += 4) {
            p[0] = table[0][p[0]];
            p[1] = table[1][p[1]];
            p[2] = table[2][p[2]];
            p[3] = table[3][p[3]];
        }
    }
    return true;
}

} // namespace Engine
