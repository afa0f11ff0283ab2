#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Media {

// A generated picture: a diagonal blend of two colours with a few soft light discs.
struct SamplePictureSpec {
    int width = 512;
    int height = 256;
    std::uint32_t from = 0x3a1c71; // 0xRRGGBB
    std::uint32_t to = 0xffaf7b;
};

// PNG or JPEG bytes (by the path's extension) through libavcodec's image encoders.
class SamplePicture {
public:
    static std::vector<std::uint8_t> Rgba(const SamplePictureSpec& spec);
    // Empty on success, else why it failed.
    static std::string Write(const std::string& path, const SamplePictureSpec& spec);
};

} // namespace Media
