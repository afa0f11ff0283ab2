#pragma once
// Decoded pixels, RGBA8, rows top to bottom: what textures are made from and what
// screenshots are written from.

#include "engine/io/IoResult.h"

#include <cstdint>
#include <span>
#include <vector>

namespace Engine {

struct ImageData {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels; // width * height * 4 bytes

    // PNG or JPEG, told apart by their signatures.
    static IoResult<ImageData> Decode(std::span<const std::uint8_t> bytes);
    static IoResult<ImageData> DecodePng(std::span<const std::uint8_t> bytes);
    static IoResult<ImageData> DecodeJpeg(std::span<const std::uint8_t> bytes);

    static IoResult<std::vector<std::uint8_t>> EncodePng(const ImageData& image);
    // Quality 1 to 100; alpha is dropped.
    static IoResult<std::vector<std::uint8_t>> EncodeJpeg(const ImageData& image, int quality);
};

} // namespace Engine
