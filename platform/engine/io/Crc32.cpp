/*
 * Computes CRC-32 checksums over bytes in memory or over a whole file, with zlib doing the
 * arithmetic. Update alone calls zlib; Compute is one Update from 0, and OfFile chains an Update
 * for each block it reads, so both give the same value for the same bytes.
 */
#include "engine/io/Crc32.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <zlib.h>

namespace Engine {

std::uint32_t Crc32::Update(std::uint32_t crc, std::span<const std::uint8_t> bytes) {
    uLong value = crc;
    const std::uint8_t* data = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        // zlib takes the length as a uInt, narrower than size_t on 64-bit systems, so a long span
        // goes in pieces of at most 1 GiB: 2.5 GiB takes three calls.
        uInt piece = left > 0x40000000u ? 0x40000000u : static_cast<uInt>(left);
        value = ::crc32(value, data, piece);
        data += piece;
        left -= piece;
    }
    return static_cast<std::uint32_t>(value);
}

std::uint32_t Crc32::Compute(std::span<const std::uint8_t> bytes) { return Update(0, bytes); }

IoResult<std::uint32_t> Crc32::OfFile(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return IoResult<std::uint32_t>::Failure("cannot open " + path + ": " + std::strerror(errno));
    }
    std::uint32_t crc = 0;
    std::uint8_t buffer[64 * 1024];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            // The text is built before close, which may change errno.
            std::string error = "cannot read " + path + ": " + std::strerror(errno);
            ::close(fd);
            return IoResult<std::uint32_t>::Failure(error);
        }
        if (n == 0) {
            break;
        }
        crc = Update(crc, std::span(buffer, static_cast<std::size_t>(n)));
    }
    ::close(fd);
    return crc;
}

} // namespace Engine
