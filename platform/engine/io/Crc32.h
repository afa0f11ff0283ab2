#pragma once
// CRC-32 (the zip and zlib polynomial): the checksum a bundle manifest gives for each file.

#include "engine/io/IoResult.h"

#include <cstdint>
#include <span>
#include <string>

namespace Engine {

class Crc32 {
public:
    static std::uint32_t Compute(std::span<const std::uint8_t> bytes);
    // Continues a running checksum (start from 0).
    static std::uint32_t Update(std::uint32_t crc, std::span<const std::uint8_t> bytes);
    // Reads the file in pieces, so a large bundle is never held in memory for it.
    static IoResult<std::uint32_t> OfFile(const std::string& path);
};

} // namespace Engine
