// The offscreen target keeps its last frame and draws again only where the list changed: every
// frame must come out exactly as a fresh target draws it whole.
#include "engine/io/ImageData.h"
#include "engine/render/DisplayBackend.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Texture2D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <utility>

using namespace Engine;

namespace {

std::shared_ptr<Texture2D> Picture(int w, int h, bool seeThrough, int seed) {
    auto texture = Texture2D::Create(w, h);
    auto& pixels = texture->EditPixels();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            auto* p = &pixels[(static_cast<std::size_t>(y) * w + x) * 4];
            p[0] = static_cast<std::uint8_t>((x * 7 + seed * 31) & 255);
            p[1] = static_cast<std::uint8_t>((y * 5 + seed * 17) & 255);
            p[2] = static_cast<std::uint8_t>((x * y + seed) & 255);
            p[3] = seeThrough ? static_cast<std::uint8_t>((x + y) * 255 / (w + h - 2)) : 255;
        }
    return texture;
}

UIVertex V(float x, float y, float u, float v, std::uint8_t a = 255, std::uint8_t r = 255) {
    UIVertex vertex;
    vertex.x = x;
    vertex.y = y;
    vertex.u = u;
    vertex.v = v;
    vertex.r = r;
    vertex.a = a;
    return vertex;
}

// An upright picture over [x, x + w] x [y, y + h] in canvas units.
void Quad(DrawList& list, const std::shared_ptr<Texture2D>& texture, float x, float y, float w, float h,
          std::uint8_t a = 255, ClipRect clip = {}) {
    DrawList::AddQuad(list.Begin(texture, clip), V(x, y, 0, 1, a), V(x, y + h, 0, 0, a), V(x + w, y + h, 1, 0, a),
                      V(x + w, y, 1, 1, a));
}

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

// 540 x 960, as screenshots are drawn; null when the software renderer cannot start.
std::unique_ptr<DisplayBackend> Target() {
    auto backend = DisplayBackend::CreateOffscreen();
    DisplayOptions options;
    options.mode = DisplayMode::Offscreen;
    return backend->Open(options) ? std::move(backend) : nullptr;
}

ImageData Fresh(const DrawList& list) {
    ImageData image;
    if (auto backend = Target()) {
        backend->Present(list);
        backend->ReadPixels(image);
    }
    return image;
}

int Differing(const ImageData& a, const ImageData& b) {
    if (a.width != b.width || a.height != b.height || a.pixels.size() != b.pixels.size())
        return -1;
    int n = 0;
    for (std::size_t i = 0; i < a.pixels.size(); i += 4)
        n += a.pixels[i] != b.pixels[i] || a.pixels[i + 1] != b.pixels[i + 1] || a.pixels[i + 2] != b.pixels[i + 2] ||
             a.pixels[i + 3] != b.pixels[i + 3];
    return n;
}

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
