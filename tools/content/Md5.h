#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace Content {

// MD5 (RFC 1321): the 128-bit digest behind bundle and manifest hashes. Not used for
// anything that needs collision resistance; it only has to be stable and well known.
class Md5 {
public:
    Md5();

    void Update(const void* data, std::size_t size);
    void Update(std::string_view text) { Update(text.data(), text.size()); }
    void UpdateU64(std::uint64_t value);

    std::array<std::uint8_t, 16> Finish();
    // 32 lower-case hexadecimal digits.
    std::string FinishHex();

    static std::string HexOf(std::string_view text);

private:
    void Transform(const std::uint8_t* block);

    std::array<std::uint32_t, 4> mState;
    std::array<std::uint8_t, 64> mBuffer{};
    std::uint64_t mLength = 0;
    bool mFinished = false;
};

} // namespace Content
