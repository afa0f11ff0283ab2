// The offscreen target keeps its last frame and draws again only where the list changed: every
// frame must come out exactly as a fresh target draws it whole.
#include "tests/engine/render/RenderTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>

using namespace Engine;
using namespace RenderTesting;

namespace {

struct Scene {
    std::shared_ptr<Texture2D> board = Picture(540, 960, false, 1); // drawn pixel for pixel
    std::shared_ptr<Texture2D> sky = Picture(60, 90, false, 2);     // opaque, stretched
    std::shared_ptr<Texture2D> token = Picture(40, 60, true, 3);
    std::shared_ptr<Texture2D> node = Picture(32, 32, true, 4);
    std::shared_ptr<Texture2D> label = Picture(16, 16, true, 5);

    void Build(DrawList& list, int frame, bool extra) const {
        list.Clear();
        list.canvasWidth = 1080;
        list.canvasHeight = 1920;
        Quad(list, board, 0, 0, 1080, 1920);
        Quad(list, sky, 100, 1300, 500, 400);
        for (int i = 0; i < 6; ++i)
            Quad(list, node, 150.0f + 130 * i, 900, 110, 110, 230);
        // A link turned a little: triangles.
        const float c = std::cos(0.3f), s = std::sin(0.3f);
        auto at = [&](float x, float y) { return std::pair{540 + x * c - y * s, 700 + x * s + y * c}; };
        auto [x0, y0] = at(-300, -10);
        auto [x1, y1] = at(-300, 10);
        auto [x2, y2] = at(300, 10);
        auto [x3, y3] = at(300, -10);
        DrawList::AddQuad(list.Begin(node, {}), V(x0, y0, 0, 1), V(x1, y1, 0, 0), V(x2, y2, 1, 0), V(x3, y3, 1, 1));
        // An untextured shade with a gradient, and a mirrored picture.
        DrawList::AddQuad(list.Begin(nullptr, {}), V(200, 400, 0, 0, 120, 10), V(200, 600, 0, 0, 120, 200),
                          V(880, 600, 0, 0, 160, 90), V(880, 400, 0, 0, 60, 250));
        DrawList::AddQuad(list.Begin(token, {}), V(700, 1100, 1, 1), V(700, 1300, 1, 0), V(600, 1300, 0, 0),
                          V(600, 1100, 0, 1));
        // The walking tokens, one of them cut by a mask.
        for (int i = 0; i < 3; ++i)
            Quad(list, token, 130.0f + 17.3f * frame + 250 * i, 850.0f + 9.1f * frame * (i - 1), 92, 138);
        ClipRect mask;
        mask.enabled = true;
        mask.xMin = 300;
        mask.xMax = 700;
        mask.yMin = 1400;
        mask.yMax = 1600;
        Quad(list, token, 250.0f + 23.7f * frame, 1380, 120, 180, 200, mask);
        Quad(list, label, 480, 1750, 120, 120);
        if (extra)
            Quad(list, token, 800, 200, 200, 300, 128);
    }
};

TEST(FrameDamageTest, EachFrameDrawnInPlacesEqualsTheWholeFrameDrawnAfresh) {
    Scene scene;
    auto backend = Target();
    ASSERT_TRUE(backend);
    DrawList list;
    for (int frame = 0; frame < 14; ++frame) {
        if (frame == 6) // new pixels under an unchanged quad
            scene.label->EditPixels()[0] ^= 0xff;
        scene.Build(list, frame, frame >= 9 && frame <= 10); // a command comes and goes
        backend->Present(list);
        ImageData kept;
        ASSERT_TRUE(backend->ReadPixels(kept));
        EXPECT_EQ(Differing(kept, Fresh(list)), 0) << "frame " << frame;
    }
}

TEST(FrameDamageTest, AFrameWithNothingChangedLeavesTheTargetAsItWas) {
    Scene scene;
    auto backend = Target();
    ASSERT_TRUE(backend);
    DrawList list;
    scene.Build(list, 3, false);
    backend->Present(list);
    ImageData first, again;
    ASSERT_TRUE(backend->ReadPixels(first));
    backend->Present(list);
    ASSERT_TRUE(backend->ReadPixels(again));
    EXPECT_EQ(Differing(first, again), 0);
    // Another canvas size maps everything elsewhere: drawn whole.
    list.canvasWidth = 540;
    list.canvasHeight = 960;
    backend->Present(list);
    ASSERT_TRUE(backend->ReadPixels(again));
    EXPECT_EQ(Differing(again, Fresh(list)), 0);
}

} // namespace
