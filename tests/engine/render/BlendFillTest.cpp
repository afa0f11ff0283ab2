// The renderer's own blended fill must give exactly the pixels of SDL's software fill, for every
// alpha over every channel value, clipped the same way.
#include "engine/render/BlendFill.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace {

// 256 x 256: each channel of the pixels below takes every value.
SDL_Surface* Backdrop() {
    // On a little-endian machine this format lies in memory as R, G, B, A, the byte order written
    // below.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 256, 256, 32, SDL_PIXELFORMAT_ABGR8888);
    if (!surface)
        return nullptr;
    for (int y = 0; y < 256; ++y) {
        // Rows are found by pitch, which SDL may make larger than width times 4.
        auto* row = static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < 256; ++x) {
            row[x * 4] = static_cast<std::uint8_t>(x);
            row[x * 4 + 1] = static_cast<std::uint8_t>(255 - x);
            row[x * 4 + 2] = static_cast<std::uint8_t>(y);
            row[x * 4 + 3] = static_cast<std::uint8_t>(x ^ y);
        }
    }
    return surface;
}

// Counts rows that differ, not pixels. Only the visible bytes of a row are compared, so padding is
// ignored. Both surfaces must have the same size and 4 bytes per pixel, since a's width and height
// are used for both.
int Differing(const SDL_Surface* a, const SDL_Surface* b) {
    int n = 0;
    for (int y = 0; y < a->h; ++y)
        n += std::memcmp(static_cast<const std::uint8_t*>(a->pixels) + y * a->pitch,
                         static_cast<const std::uint8_t*>(b->pixels) + y * b->pitch,
                         static_cast<std::size_t>(a->w) * 4) != 0;
    return n;
}

TEST(BlendFillTest, MatchesSdlsSoftwareFillForEveryAlpha) {
    SDL_Surface* ours = Backdrop();
    SDL_Surface* theirs = Backdrop();
    ASSERT_TRUE(ours && theirs);
    // Draws straight into the pixels of theirs, so the two surfaces can be compared without
    // reading anything back.
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(theirs);
    ASSERT_TRUE(renderer);
    // The alpha of 0 is a filler; the inner loop sets it to 0 through 255.
    const SDL_Color colours[] = {{0, 0, 0, 0}, {255, 255, 255, 0}, {13, 200, 97, 0}, {255, 0, 128, 0}};
    // The surfaces are never restored between fills, so each fill blends over the result of the
    // last, 1024 in a row. A difference could carry into later fills, and the ASSERT stops at the
    // first.
    for (const SDL_Color& base : colours)
        for (int a = 0; a < 256; ++a) {
            SDL_Color colour = base;
            colour.a = static_cast<std::uint8_t>(a);
            SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(renderer, colour.r, colour.g, colour.b, colour.a);
            SDL_RenderFillRect(renderer, nullptr);
            // SDL queues render commands; without the flush the surface could still lack this fill
            // when it is compared.
            SDL_RenderFlush(renderer);
            ASSERT_TRUE(Engine::BlendFillRect(ours, SDL_Rect{0, 0, 256, 256}, SDL_Rect{0, 0, 256, 256}, colour));
            ASSERT_EQ(Differing(ours, theirs), 0)
                << "colour " << int(base.r) << "," << int(base.g) << "," << int(base.b) << " alpha " << a;
        }
    // Clipped, and kept within the surface when the rectangle reaches outside it.
    const SDL_Rect clip{-10, 20, 100, 500}, outside{-30, -30, 93, 400}; // 63 wide: not a multiple of 4
    // The rectangle covers x -30 to 62 and y -30 to 369, the clip x -10 to 89 and y 20 to 519.
    // Together with the surface's edges that leaves x 0 to 62 and y 20 to 255.
    SDL_RenderSetClipRect(renderer, &clip);
    SDL_SetRenderDrawColor(renderer, 90, 10, 250, 140);
    SDL_RenderFillRect(renderer, &outside);
    SDL_RenderFlush(renderer);
    ASSERT_TRUE(Engine::BlendFillRect(ours, outside, clip, SDL_Color{90, 10, 250, 140}));
    EXPECT_EQ(Differing(ours, theirs), 0);
    // Rectangles off whole pixels, as a moving screen places them.
    SDL_RenderSetClipRect(renderer, nullptr);
    // Fractions on position and size, negative starts, one rectangle smaller than a pixel and one
    // running past the far corner.
    const SDL_FRect placed[] = {{10.5f, 20.25f, 30.75f, 40.5f},
                                {-3.7f, -0.5f, 12.2f, 9.9f},
                                {100.999f, 7.001f, 0.4f, 0.6f},
                                {250.5f, 250.5f, 20.f, 20.f},
                                {-0.25f, 3.5f, 256.5f, 1.25f}};
    for (const SDL_FRect& rect : placed) {
        SDL_SetRenderDrawColor(renderer, 200, 100, 50, 99);
        SDL_RenderFillRectF(renderer, &rect);
        SDL_RenderFlush(renderer);
        SDL_Rect pixels;
        // FillPixels has to pick the same whole pixels as SDL's float fill; a rounding difference
        // of one column or row fails the comparison.
        ASSERT_TRUE(Engine::FillPixels(rect, pixels));
        ASSERT_TRUE(Engine::BlendFillRect(ours, pixels, SDL_Rect{0, 0, 256, 256}, SDL_Color{200, 100, 50, 99}));
        EXPECT_EQ(Differing(ours, theirs), 0) << rect.x << "," << rect.y << " " << rect.w << "x" << rect.h;
    }
    SDL_Rect far;
    // 1e30 does not fit an int, so the conversion must refuse it.
    EXPECT_FALSE(Engine::FillPixels(SDL_FRect{1e30f, 0, 10, 10}, far));
    // The renderer draws into theirs, so it goes before the surface does.
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(theirs);
    // Another pixel format is left to SDL.
    SDL_Surface* other = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_TRUE(other);
    EXPECT_FALSE(Engine::BlendFillRect(other, SDL_Rect{0, 0, 4, 4}, SDL_Rect{0, 0, 4, 4}, SDL_Color{1, 2, 3, 4}));
    SDL_FreeSurface(other);
    SDL_FreeSurface(ours);
}

} // namespace
