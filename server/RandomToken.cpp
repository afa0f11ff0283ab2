#include "server/RandomToken.h"

#include "server/Sha256.h"

#include <cctype>
#include <random>
#include <vector>

#include <sys/random.h>

namespace Server {

std::string RandomToken::Hex(std::size_t bytes) {
    std::vector<std::uint8_t> buffer(bytes);
    // One call to the kernel's generator: the default std::random_device reads the CPU's seed
    // instruction four bytes at a time, which took most of a login's time.
    std::size_t filled = 0;
    while (filled < bytes) {
        const ssize_t got = getrandom(buffer.data() + filled, bytes - filled, 0);
        if (got <= 0)
            break;
        filled += static_cast<std::size_t>(got);
    }
    if (filled == bytes)
        return Sha256::ToHex(buffer.data(), buffer.size());
    thread_local std::random_device device;
    for (std::size_t i = 0; i < bytes; i += 4) {
        const unsigned int r = device();
        for (std::size_t b = 0; b < 4 && i + b < bytes; ++b)
            buffer[i + b] = static_cast<std::uint8_t>(r >> (8 * b));
    }
    return Sha256::ToHex(buffer.data(), buffer.size());
}

std::string RandomToken::UpperHex(std::size_t bytes) {
    std::string s = Hex(bytes);
    for (char& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

} // namespace Server
