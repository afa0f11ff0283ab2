/*
 * Encodes RGBA pixels as a PNG held in a string, using libpng. Encode checks the size, points one
 * row pointer at each line of the pixel buffer, and lets libpng push its output through
 * WriteToString into the result. Failures leave as ContentError, with any libpng structs freed
 * first.
 */
#include "tools/content/PngEncoder.h"

#include <png.h>

#include "tools/content/ContentError.h"

namespace Content {

namespace {

void WriteToString(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::string*>(png_get_io_ptr(png));
    out->append(reinterpret_cast<const char*>(data), length);
}

void FlushNothing(png_structp) {}

} // namespace

std::string PngEncoder::Encode(int width, int height, const std::vector<std::uint8_t>& rgba) {
    if (width <= 0 || height <= 0 || rgba.size() != std::size_t(width) * std::size_t(height) * 4) {
        throw ContentError("", "PNG encoder given a bad image size");
    }
    std::string out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_write_struct(&png, &info);
        throw ContentError("", "libpng could not start");
    }
    // Built before setjmp, so that a jump back out of libpng does not skip the vector's
    // construction or destruction.
    std::vector<png_bytep> rows(static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        rows[std::size_t(y)] = const_cast<png_bytep>(rgba.data() + std::size_t(y) * std::size_t(width) * 4);
    }
    // libpng reports an error by jumping back here, with setjmp then returning non-zero.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw ContentError("", "libpng failed to encode an image");
    }
    png_set_write_fn(png, &out, WriteToString, FlushNothing);
    png_set_compression_level(png, 6);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

} // namespace Content
