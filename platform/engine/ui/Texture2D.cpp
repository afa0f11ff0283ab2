/*
 * Creates RGBA8 pixel buffers and gives each texture an id from one process-wide counter.
 * Handed-in pixels replace the zeroed buffer only when their byte count fits the size.
 */
#include "engine/ui/Texture2D.h"

#include "engine/core/Log.h"
#include "engine/io/ImageData.h"

#include <atomic>

namespace Engine {

namespace {
std::uint64_t NextTextureId() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}
} // namespace

// Sizes below 1 become 1, so the buffer is never empty: 0 x 5 gives 1 x 5 and 20 zero bytes.
Texture2D::Texture2D(int width, int height)
    : mWidth(width > 0 ? width : 1), mHeight(height > 0 ? height : 1),
      mPixels(static_cast<std::size_t>(mWidth) * static_cast<std::size_t>(mHeight) * 4, 0), mId(NextTextureId()) {}

Texture2D::Texture2D(int width, int height, std::vector<std::uint8_t> rgba) : Texture2D(width, height) {
    if (rgba.size() == mPixels.size())
        mPixels = std::move(rgba);
    else
        Debug::LogError("Texture pixels do not match its size: drawn transparent");
}

std::shared_ptr<Texture2D> Texture2D::Create(int width, int height) {
    return std::make_shared<Texture2D>(width, height);
}

std::shared_ptr<Texture2D> Texture2D::FromImage(const ImageData& image) {
    return std::make_shared<Texture2D>(image.width, image.height, image.pixels);
}

const std::shared_ptr<Texture2D>& Texture2D::White() {
    static const std::shared_ptr<Texture2D> white = [] {
        auto t = std::make_shared<Texture2D>(1, 1, std::vector<std::uint8_t>{255, 255, 255, 255});
        t->name = "White";
        return t;
    }();
    return white;
}

// The version rises when the reference is handed out, not when bytes are written, so call this
// again for each later round of edits.
std::vector<std::uint8_t>& Texture2D::EditPixels() {
    ++mVersion;
    return mPixels;
}

} // namespace Engine
