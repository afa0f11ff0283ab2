#include "engine/render/BlendFill.h"

#include <cstdint>

namespace Engine {

bool BlendFillRect(SDL_Surface* surface, const SDL_Rect& rect, const SDL_Rect& clip, SDL_Color color) {
    if (!surface || !surface->format || surface->format->format != SDL_PIXELFORMAT_ABGR8888 || !surface->pixels)
        return false;
    const SDL_Rect whole{0, 0, surface->w, surface->h};
    SDL_Rect seen, area;
    if (!SDL_IntersectRect(&rect, &clip, &seen) || !SDL_IntersectRect(&seen, &whole, &area))
        return true;
    // SDL premultiplies the colour, then keeps (255 - a) / 255 of each channel, truncating.
    const unsigned a = color.a, keep = 255 - a;
    const unsigned add[4] = {color.r * a / 255, color.g * a / 255, color.b * a / 255, a};
    std::uint8_t table[4][256];
    for (unsigned v = 0; v < 256; ++v)
        for (int c = 0; c < 4; ++c)
            table[c][v] = static_cast<std::uint8_t>(keep * v / 255 + add[c]);
    auto* base = static_cast<std::uint8_t*>(surface->pixels);
    for (int y = area.y; y < area.y + area.h; ++y) {
        std::uint8_t* p = base + static_cast<std::size_t>(y) * static_cast<std::size_t>(surface->pitch) +
                          static_cast<std::size_t>(area.x) * 4;
        for (int x = 0; x < area.w; ++x, p += 4) {
            p[0] = table[0][p[0]];
            p[1] = table[1][p[1]];
            p[2] = table[2][p[2]];
            p[3] = table[3][p[3]];
        }
    }
    return true;
}

} // namespace Engine
