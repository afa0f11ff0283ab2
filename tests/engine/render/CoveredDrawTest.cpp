// What lies under an opaque picture is not drawn: around it, and where its clip cuts it, every
// pixel must still be drawn as without it, and under it only the picture shows.
#include "tests/engine/render/RenderTestSupport.h"

#include "engine/core/Rect.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Engine;
using namespace RenderTesting;

namespace {

struct Case {
    const char* name;
    float x, y, w, h; // the opaque picture, canvas units (two per target pixel)
    ClipRect clip;
};

// Below the cover: a see-through picture, a translucent shade over all of it, a link turned a
// little (triangles) reaching out of the cover, a fill crossing its edge and one inside its
// picture but past its clip.
void Under(DrawList& list, const std::shared_ptr<Texture2D>& sky, const std::shared_ptr<Texture2D>& node) {
    list.Clear();
    list.canvasWidth = 1080;
    list.canvasHeight = 1920;
    Quad(list, sky, 0, 0, 1080, 1920);
    DrawList::AddQuad(list.Begin(nullptr, {}), V(0, 0, 0, 0, 140, 0), V(0, 1920, 0, 0, 140, 0),
                      V(1080, 1920, 0, 0, 140, 0), V(1080, 0, 0, 0, 140, 0));
    const float c = std::cos(0.3f), s = std::sin(0.3f);
    auto at = [&](float x, float y) { return V(300 + x * c - y * s, 700 + x * s + y * c, 0, 0); };
    DrawList::AddQuad(list.Begin(node, {}), at(-300, -10), at(-300, 10), at(300, 10), at(300, -10));
    DrawList::AddQuad(list.Begin(nullptr, {}), V(150, 650, 0, 0, 90, 200), V(150, 750, 0, 0, 90, 200),
                      V(950, 750, 0, 0, 90, 200), V(950, 650, 0, 0, 90, 200));
    Quad(list, node, 520, 800, 60, 60, 200);
}

TEST(CoveredDrawTest, AnOpaquePictureHidesOnlyWhatItCovers) {
    auto sky = Picture(540, 960, true, 7);
    auto node = Picture(32, 32, true, 4);
    auto cover = Picture(540, 960, false, 9);
    const ClipRect left = ClipRect::Of(Rect{0, 0, 500, 1920});
    const Case cases[] = {
        {"the whole frame", 0, 0, 1080, 1920, {}},
        {"part of it, cut by a clip", 200, 400, 400, 600, left},
    };
    for (const Case& c : cases) {
        DrawList without, with;
        Under(without, sky, node);
        Under(with, sky, node);
        // Pixel for pixel: target pixel (x0 + i, y0 + j) shows the picture's pixel (i, j).
        const float pw = c.w / 2, ph = c.h / 2;
        auto piece = Texture2D::Create(static_cast<int>(pw), static_cast<int>(ph));
        auto& pixels = piece->EditPixels();
        for (int j = 0; j < piece->Height(); ++j)
            for (int i = 0; i < piece->Width(); ++i)
                for (int k = 0; k < 4; ++k)
                    pixels[(static_cast<std::size_t>(j) * piece->Width() + i) * 4 + k] =
                        cover->Pixels()[(static_cast<std::size_t>(j) * 540 + i) * 4 + k];
        Quad(with, piece, c.x, c.y, c.w, c.h, 255, c.clip);
        const ImageData below = Fresh(without), drawn = Fresh(with);
        ASSERT_EQ(drawn.width, 540) << c.name;
        const int x0 = static_cast<int>(std::floor(c.x / 2)), y0 = static_cast<int>(std::floor(960 - (c.y + c.h) / 2));
        const int x1 =
            c.clip.enabled ? std::min(x0 + piece->Width(), static_cast<int>(c.clip.xMax / 2)) : x0 + piece->Width();
        int wrong = 0;
        for (int y = 0; y < 960; ++y)
            for (int x = 0; x < 540; ++x) {
                const bool under = x >= x0 && x < x1 && y >= y0 && y < y0 + piece->Height();
                const std::size_t at = (static_cast<std::size_t>(y) * 540 + x) * 4;
                const std::uint8_t* want =
                    under ? &pixels[(static_cast<std::size_t>(y - y0) * piece->Width() + (x - x0)) * 4]
                          : &below.pixels[at];
                for (int k = 0; k < 4; ++k)
                    wrong += drawn.pixels[at + k] != want[k];
            }
        EXPECT_EQ(wrong, 0) << c.name;
    }
}

} // namespace
