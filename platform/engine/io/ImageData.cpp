/*
 * Turns PNG and JPEG bytes into RGBA8 pixels and back. Decode picks a path by the leading bytes:
 * PNG goes through libpng's simplified API, JPEG through SDL_image and an SDL surface. Both paths
 * fill an ImageData with no padding between rows, and both encoders check for that layout before
 * they write. The JPEG encoder writes into an SDL stream that appends to a byte vector. Failures
 * come back as error texts in the IoResult.
 */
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

// The size test comes first because png_sig_cmp reads eight bytes, which shorter or empty input
// does not have.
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

// The simplified API works in two steps: begin reads the header, which gives the size to check and
// allocate for, and finish decodes the pixels. Between the two, libpng holds state that an early
// return must free.
IoResult<ImageData> ImageData::DecodePng(std::span<const std::uint8_t> bytes) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        return IoResult<ImageData>::Failure(std::string("bad PNG: ") + image.message);
    }
    // The product is taken in 64 bits: 65536 x 65536 would wrap to 0 in 32 bits and pass. Exactly
    // 16384 x 16384 is still accepted.
    if (image.width == 0 || image.height == 0 || static_cast<std::uint64_t>(image.width) * image.height > kMaxPixels) {
        png_image_free(&image);
        return IoResult<ImageData>::Failure("bad PNG: unsupported size");
    }
    // Set before PNG_IMAGE_SIZE, which derives the byte count from the format: a 2 x 3 image needs
    // 2 * 3 * 4 = 24 bytes.
    image.format = PNG_FORMAT_RGBA;
    ImageData out;
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.pixels.resize(PNG_IMAGE_SIZE(image));
    // A row stride of 0 means tightly packed rows, top row first.
    if (!png_image_finish_read(&image, nullptr, out.pixels.data(), 0, nullptr)) {
        // The message lives inside image, so it is copied out before the free.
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
    // IMG_LoadJPG_RW leaves the stream open, so it is closed here whether or not the load worked.
    SDL_RWclose(rw);
    if (loaded == nullptr) {
        return IoResult<ImageData>::Failure(std::string("bad JPEG: ") + IMG_GetError());
    }
    // RGBA32 names the byte order R, G, B, A in memory on any endianness, matching the PNG path.
    // The conversion makes a new surface, so the loaded one can go at once.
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
        // Copied row by row because the surface's pitch may be larger than width * 4, while the
        // output has no padding.
        std::memcpy(out.pixels.data() + static_cast<std::size_t>(y) * rgba->w * 4,
                    static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch,
                    static_cast<std::size_t>(rgba->w) * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return out;
}

IoResult<std::vector<std::uint8_t>> ImageData::EncodePng(const ImageData& source) {
    // The encoders read width * height * 4 bytes straight from the vector, so a shorter one would
    // be read past its end. A 2 x 2 image must hold exactly 16 bytes.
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
    // This is a macro that takes image and size by name, not by address, and stores the needed
    // byte count in size.
    if (!png_image_write_get_memory_size(image, size, 0, source.pixels.data(), 0, nullptr)) {
        return IoResult<std::vector<std::uint8_t>>::Failure(std::string("cannot encode PNG: ") + image.message);
    }
    std::vector<std::uint8_t> out(size);
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, source.pixels.data(), 0, nullptr)) {
        return IoResult<std::vector<std::uint8_t>>::Failure(std::string("cannot encode PNG: ") + image.message);
    }
    // The write puts the number of bytes it produced back into size, so the vector is cut to that.
    out.resize(size);
    return out;
}

namespace {

// A write-only SDL stream into a byte vector, so the JPEG writer needs no temporary file.
SDL_RWops* VectorSink(std::vector<std::uint8_t>& out) {
    // The stream keeps only a pointer to the vector, which must outlive it. Closing the stream
    // frees the stream and leaves the vector alone.
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw)
        return nullptr;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &out;
    rw->size = [](SDL_RWops* ctx) -> Sint64 {
        return static_cast<Sint64>(static_cast<std::vector<std::uint8_t>*>(ctx->hidden.unknown.data1)->size());
    };
    rw->seek = [](SDL_RWops* ctx, Sint64 offset, int whence) -> Sint64 {
        const auto size =
            static_cast<Sint64>(static_cast<std::vector<std::uint8_t>*>(ctx->hidden.unknown.data1)->size());
        // Only position queries are answered, such as a tell (offset 0 from the current place).
        // Writes always append, so the position equals the size; real moves give -1.
        return (whence == RW_SEEK_END || whence == RW_SEEK_CUR) && offset == 0 ? size : -1;
    };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* ctx, const void* data, size_t size, size_t count) -> size_t {
        auto* bytes = static_cast<std::vector<std::uint8_t>*>(ctx->hidden.unknown.data1);
        const auto* from = static_cast<const std::uint8_t*>(data);
        bytes->insert(bytes->end(), from, from + size * count);
        return count;
    };
    rw->close = [](SDL_RWops* ctx) -> int {
        SDL_FreeRW(ctx);
        return 0;
    };
    return rw;
}

} // namespace

IoResult<std::vector<std::uint8_t>> ImageData::EncodeJpeg(const ImageData& source, int quality) {
    if (source.width <= 0 || source.height <= 0 ||
        source.pixels.size() != static_cast<std::size_t>(source.width) * source.height * 4) {
        return IoResult<std::vector<std::uint8_t>>::Failure("cannot encode JPEG: pixels do not match the size");
    }
    // The surface borrows the pixels instead of copying them, so source must stay alive until the
    // surface is freed, and freeing it leaves them untouched.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(source.pixels.data()), source.width, source.height,
                                           32, source.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface)
        return IoResult<std::vector<std::uint8_t>>::Failure(std::string("cannot encode JPEG: ") + SDL_GetError());
    std::vector<std::uint8_t> out;
    SDL_RWops* sink = VectorSink(out);
    // The 1 hands the sink to the writer, which closes it, so it is not closed again here. A sink
    // that could not be made counts as a failed write.
    const int status = sink ? IMG_SaveJPG_RW(surface, sink, 1, quality) : -1;
    SDL_FreeSurface(surface);
    if (status != 0 || out.empty())
        return IoResult<std::vector<std::uint8_t>>::Failure(std::string("cannot encode JPEG: ") + IMG_GetError());
    return out;
}

} // namespace Engine
