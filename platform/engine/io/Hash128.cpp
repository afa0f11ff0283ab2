/*
 * Converts 128-bit hashes to and from 32 hexadecimal digits, the first 16 being the high half, so
 * text that TryParse accepts comes back from ToString in lower case.
 */
#include "engine/io/Hash128.h"

#include "runtime/Ascii.h"

namespace Engine {

std::optional<Hash128> Hash128::TryParse(std::string_view text) {
    if (text.size() != 32) {
        return std::nullopt;
    }
    auto high = Runtime::Ascii::ParseHex(text.substr(0, 16));
    auto low = Runtime::Ascii::ParseHex(text.substr(16));
    if (!high || !low) {
        return std::nullopt;
    }
    return Hash128(*high, *low);
}

Hash128 Hash128::Parse(std::string_view text) { return TryParse(text).value_or(Hash128()); }

std::string Hash128::ToString() const {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out(32, '0');
    for (int i = 0; i < 16; ++i) {
        // Digits are filled from the right: i = 0 puts the lowest four bits at 15 and 31, so
        // leading zeros stay.
        out[15 - i] = kDigits[(mHigh >> (4 * i)) & 0xf];
        out[31 - i] = kDigits[(mLow >> (4 * i)) & 0xf];
    }
    return out;
}

} // namespace Engine
