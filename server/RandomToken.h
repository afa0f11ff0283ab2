#pragma once

#include <cstddef>
#include <string>

namespace Server {

// Unpredictable identifiers from the operating system's generator.
class RandomToken {
public:
    // `bytes` random bytes as lower-case hex text.
    static std::string Hex(std::size_t bytes);
    // Upper-case hex, the look of the service's player and item ids.
    static std::string UpperHex(std::size_t bytes);
};

} // namespace Server
