#include "engine/io/ImageData.h"

#include <SDL.h>
#include <SDL_image.h>
#include <cstring>
#include <png.h>
#include <string>

namespace Engine {
namespace {

// Guards against a header that claims a huge image before any pixel is read.
constexpr std::uint64_t kMaxPixels = 16384ull * 16384ull;

bool IsPng(std::span<const std::uint8_t> bytes) { return bytes.size() >= 8 && png_sig_cmp(bytes.data(), 0, 8) == 0; }

bool IsJpeg(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

} // namespace

IoResult<ImageData> ImageData::Decode(std::span<const std::uint8_t> bytes) {
    if (IsPng(bytes)) {
        return DecodePng(bytes);
    }
    if (IsJpeg(bytes)) {
        return DecodeJpeg(bytes);
    }
    return IoResult<ImageData>::Failure("not a PNG or JPEG image");
}

IoResult<ImageData> ImageData::DecodePng(std::span<const std::uint8_t> bytes) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        return IoResult<ImageData>::Failure(std::string("bad PNG: ") + image.message);
    }
    if (image.width == 0 || image.height == 0 || static_cast<std::uint64_t>(image.width) * image.height > kMaxPixels) {
        png_image_free(&image);
        return IoResult<ImageData>::Failure("bad PNG: unsupported size");
    }
    image.format = PNG_FORMAT_RGBA;
    ImageData out;
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.pixels.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, out.pixels.data(), 0, nullptr)) {
        std::string message = image.message;
        png_image_free(&image);
        return IoResult<ImageData>::Failure("bad PNG: " + message);
    }
    return out;
}

IoResult<ImageData> ImageData::DecodeJpeg(std::span<const std::uint8_t> bytes) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (rw == nullptr) {
        return IoResult<ImageData>::Failure(std::string("bad JPEG: ") + SDL_GetError());
    }
    SDL_Surface* loaded = IMG_LoadJPG_RW(rw);
    SDL_RWclose(rw);
    if (loaded == nullptr) {
        return IoResult<ImageData>::Failure(std::string("bad JPEG: ") + IMG_GetError());
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (rgba == nullptr) {
        return IoResult<ImageData>::Failure(std::string("bad JPEG: ") + SDL_GetError());
    }
    ImageData out;
    out.width = rgba->w;
    out.height = rgba->h;
    out.pixels.resize(static_cast<std::size_t>(rgba->w) * rgba->h * 4);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(out.pixels.data() + static_cast<std::size_t>(y) * rgba->w * 4,
                    static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch,
                    static_cast<std::size_t>(rgba->w) * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return out;
}

IoResult<std::vector<std::uint8_t>> ImageData::EncodePng(const ImageData& source) {
    if (source.width <= 0 || source.height <= 0 ||
        source.pixels.size() != static_cast<std::size_t>(source.width) * source.height * 4) {
        return IoResult<std::vector<std::uint8_t>>::Failure("cannot encode PNG: pixels do not match the size");
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(source.width);
    image.height = static_cast<png_uint_32>(source.height);
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    if (!png_image_write_get_memory_size(image, size, 0, source.pixels.data(), 0, nullptr)) {
        return IoResult<std::vector<std::uint8_t>>::Failure(std::string("cannot encode PNG: ") + image.message);
    }
    std::vector<std::uint8_t> out(size);
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, source.pixels.data(), 0, nullptr)) {
        return IoResult<std::vector<std::uint8_t>>::Failure(std::string("cannot encode PNG: ") + image.message);
    }
    out.resize(size);
    return out;
}

} // namespace Engine
