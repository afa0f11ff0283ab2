#pragma once
// A picture in RGBA8 memory. Display backends upload it on first use and again
// whenever its version changes; headless never touches the pixels.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

struct ImageData;

class Texture2D {
public:
    Texture2D(int width, int height);
    Texture2D(int width, int height, std::vector<std::uint8_t> rgba);

    static std::shared_ptr<Texture2D> Create(int width, int height);
    static std::shared_ptr<Texture2D> FromImage(const ImageData& image);
    // A 1 x 1 white texture: what an image without a sprite draws with.
    static const std::shared_ptr<Texture2D>& White();

    int Width() const { return mWidth; }
    int Height() const { return mHeight; }
    const std::vector<std::uint8_t>& Pixels() const { return mPixels; }
    // Write access bumps the version so the backend uploads again.
    std::vector<std::uint8_t>& EditPixels();
    std::uint64_t Version() const { return mVersion; }
    std::uint64_t Id() const { return mId; }

    std::string name;

private:
    int mWidth;
    int mHeight;
    std::vector<std::uint8_t> mPixels;
    std::uint64_t mVersion = 1;
    std::uint64_t mId;
};

} // namespace Engine
