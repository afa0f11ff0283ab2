#include "engine/io/Hash128.h"

namespace Engine {
namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

} // namespace

std::optional<Hash128> Hash128::TryParse(std::string_view text) {
    if (text.size() != 32) {
        return std::nullopt;
    }
    std::uint64_t halves[2] = {0, 0};
    for (std::size_t i = 0; i < 32; ++i) {
        int v = HexValue(text[i]);
        if (v < 0) {
            return std::nullopt;
        }
        halves[i / 16] = (halves[i / 16] << 4) | static_cast<std::uint64_t>(v);
    }
    return Hash128(halves[0], halves[1]);
}

Hash128 Hash128::Parse(std::string_view text) { return TryParse(text).value_or(Hash128()); }

std::string Hash128::ToString() const {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out(32, '0');
    for (int i = 0; i < 16; ++i) {
        out[15 - i] = kDigits[(mHigh >> (4 * i)) & 0xf];
        out[31 - i] = kDigits[(mLow >> (4 * i)) & 0xf];
    }
    return out;
}

} // namespace Engine
