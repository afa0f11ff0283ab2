/*
 * Creates, reads and writes 128-bit identifiers. The bytes are held in the order of their hex
 * digits in the text, so parsing and writing walk the array from front to back. Only ToByteArray
 * uses another layout, with the first three groups reversed.
 */
#include "runtime/Guid.h"

#include "runtime/Ascii.h"

#include <random>

namespace Runtime {

namespace {

// Takes exactly 32 hex digits, two per byte: "1f" gives 1 * 16 + 15 = 31. On failure bytes may be
// partly filled, which is why TryParse passes a local array.
bool ParseDigits(std::string_view hex, std::array<std::uint8_t, 16>& bytes) {
    if (hex.size() != 32) {
        return false;
    }
    for (std::size_t i = 0; i < 16; ++i) {
        int high = Ascii::HexValue(hex[2 * i]);
        int low = Ascii::HexValue(hex[2 * i + 1]);
        if (high < 0 || low < 0) {
            return false;
        }
        bytes[i] = static_cast<std::uint8_t>(high * 16 + low);
    }
    return true;
}

} // namespace

Guid Guid::NewGuid() {
    std::random_device device;
    std::array<std::uint8_t, 16> bytes{};
    for (std::size_t i = 0; i < 16; i += 4) {
        std::uint32_t word = device();
        for (std::size_t k = 0; k < 4; ++k) {
            bytes[i + k] = static_cast<std::uint8_t>(word >> (8 * k));
        }
    }
    // Marks a version 4 (random) identifier: the high half of byte 6 becomes 4, so 0xAB turns into
    // 0x4B.
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);
    // Sets the top two bits to the standard variant, binary 10, so 0xFF turns into 0xBF; the other
    // 122 bits stay random.
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);
    return Guid(bytes);
}

bool Guid::TryParse(std::string_view text, Guid& result) {
    std::string_view s = Ascii::Trim(text);
    // 38 is the hyphenated form plus one matching pair of delimiters. A mismatched pair, or
    // delimiters around 32 bare digits, fails the length checks below.
    if (s.size() == 38 && ((s.front() == '{' && s.back() == '}') || (s.front() == '(' && s.back() == ')'))) {
        s = s.substr(1, 36);
    }
    std::string digits;
    if (s.size() == 36) {
        for (std::size_t i = 0; i < s.size(); ++i) {
            bool hyphenPlace = i == 8 || i == 13 || i == 18 || i == 23;
            // Works both ways: a missing hyphen at these four places and a hyphen anywhere else
            // are both refused.
            if (hyphenPlace != (s[i] == '-')) {
                return false;
            }
            if (!hyphenPlace) {
                digits += s[i];
            }
        }
    } else if (s.size() == 32) {
        digits = s;
    } else {
        return false;
    }
    std::array<std::uint8_t, 16> bytes{};
    if (!ParseDigits(digits, bytes)) {
        return false;
    }
    result = Guid(bytes);
    return true;
}

std::optional<Guid> Guid::Parse(std::string_view text) {
    Guid result;
    if (!TryParse(text, result)) {
        return std::nullopt;
    }
    return result;
}

std::string Guid::ToString() const { return ToString("D"); }

std::string Guid::ToString(std::string_view format) const {
    static constexpr char kHex[] = "0123456789abcdef";
    bool hyphens = true;
    std::string open, close;
    if (format == "N" || format == "n") {
        hyphens = false;
    } else if (format == "B" || format == "b") {
        open = "{";
        close = "}";
    } else if (format == "P" || format == "p") {
        open = "(";
        close = ")";
    } else if (!format.empty() && format != "D" && format != "d") {
        // An unknown format gives an empty string, while an empty one counts as "D".
        return {};
    }
    std::string out = open;
    for (std::size_t i = 0; i < 16; ++i) {
        // Byte indexes, not text positions: they put hyphens at positions 8, 13, 18 and 23, where
        // TryParse expects them.
        if (hyphens && (i == 4 || i == 6 || i == 8 || i == 10)) {
            out += '-';
        }
        out += kHex[mBytes[i] >> 4];
        out += kHex[mBytes[i] & 0xF];
    }
    return out + close;
}

// Text starting 00112233-4455-6677 gives bytes 33 22 11 00 55 44 77 66; the last eight stay in
// text order. The swaps work on a copy, so the identifier itself does not change.
std::array<std::uint8_t, 16> Guid::ToByteArray() const {
    std::array<std::uint8_t, 16> out = mBytes;
    std::swap(out[0], out[3]);
    std::swap(out[1], out[2]);
    std::swap(out[4], out[5]);
    std::swap(out[6], out[7]);
    return out;
}

} // namespace Runtime
