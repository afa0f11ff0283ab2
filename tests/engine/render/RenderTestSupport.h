/*
 * Makes textures and quads with repeatable contents, draws them on an offscreen backend and counts
 * the pixels where two results differ. A texture goes into a draw list, the list is presented and
 * read back as an image, and images are then compared. Nothing is kept between calls.
 */
#pragma once
// Draw lists built by hand and drawn offscreen, for the render module's tests.

#include "engine/io/ImageData.h"
#include "engine/render/DisplayBackend.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Texture2D.h"

#include <cstdint>
#include <memory>
#include <utility>

namespace RenderTesting {

using namespace Engine;

// The same size and seed give the same pixels, so tests can build a picture twice.
inline std::shared_ptr<Texture2D> Picture(int w, int h, bool seeThrough, int seed) {
    auto texture = Texture2D::Create(w, h);
    auto& pixels = texture->EditPixels();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            auto* p = &pixels[(static_cast<std::size_t>(y) * w + x) * 4];
            p[0] = static_cast<std::uint8_t>((x * 7 + seed * 31) & 255);
            p[1] = static_cast<std::uint8_t>((y * 5 + seed * 17) & 255);
            p[2] = static_cast<std::uint8_t>((x * y + seed) & 255);
            // Alpha rises from 0 at one corner to 255 at the opposite one: in a 4 x 4 picture, x +
            // y = 3 gives 3 * 255 / 6 = 127. The divisor needs w + h above 2.
            p[3] = seeThrough ? static_cast<std::uint8_t>((x + y) * 255 / (w + h - 2)) : 255;
        }
    return texture;
}

inline UIVertex V(float x, float y, float u, float v, std::uint8_t a = 255, std::uint8_t r = 255) {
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
inline void Quad(DrawList& list, const std::shared_ptr<Texture2D>& texture, float x, float y, float w, float h,
                 std::uint8_t a = 255, ClipRect clip = {}) {
    DrawList::AddQuad(list.Begin(texture, clip), V(x, y, 0, 1, a), V(x, y + h, 0, 0, a), V(x + w, y + h, 1, 0, a),
                      V(x + w, y, 1, 1, a));
}

// 540 x 960, as screenshots are drawn; null when the software renderer cannot start.
inline std::unique_ptr<DisplayBackend> Target() {
    auto backend = DisplayBackend::CreateOffscreen();
    DisplayOptions options;
    options.mode = DisplayMode::Offscreen;
    return backend->Open(options) ? std::move(backend) : nullptr;
}

// The image stays as constructed when no backend opens.
inline ImageData Fresh(const DrawList& list) {
    ImageData image;
    if (auto backend = Target()) {
        backend->Present(list);
        backend->ReadPixels(image);
    }
    return image;
}

// Counts pixels, not channels; -1 means the images cannot be compared.
inline int Differing(const ImageData& a, const ImageData& b) {
    if (a.width != b.width || a.height != b.height || a.pixels.size() != b.pixels.size())
        return -1;
    int n = 0;
    for (std::size_t i = 0; i < a.pixels.size(); i += 4)
        n += a.pixels[i] != b.pixels[i] || a.pixels[i + 1] != b.pixels[i + 1] || a.pixels[i + 2] != b.pixels[i + 2] ||
             a.pixels[i + 3] != b.pixels[i + 3];
    return n;
}

} // namespace RenderTesting
