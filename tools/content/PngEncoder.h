#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Content {

class PngEncoder {
public:
    // 8-bit RGBA rows, top first, to PNG bytes. Fixed compression and no time chunk,
    // so the same pixels always give the same file.
    static std::string Encode(int width, int height, const std::vector<std::uint8_t>& rgba);
};

} // namespace Content
