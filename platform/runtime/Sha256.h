#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace Runtime {

// Credentials (identity values, session tickets, device ids) are kept and shown only as digests.
class Sha256 {
public:
    using Digest = std::array<std::uint8_t, 32>;

    static Digest Hash(std::string_view data);
    static std::string HexDigest(std::string_view data);
    // HMAC-SHA-256, hex text; keyed so a stolen database alone cannot test guessed device ids.
    static std::string HexHmac(std::string_view key, std::string_view data);
    static std::string ToHex(const std::uint8_t* data, std::size_t size);
};

} // namespace Runtime
