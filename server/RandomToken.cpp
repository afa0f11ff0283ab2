#include "server/RandomToken.h"

#include "server/Sha256.h"

#include <cctype>
#include <random>
#include <vector>

namespace Server {

std::string RandomToken::Hex(std::size_t bytes) {
    thread_local std::random_device device;
    std::vector<std::uint8_t> buffer(bytes);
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
