/*
 * Converts text between UTF-8 and UTF-16 and counts UTF-16 units without building the converted
 * string. The functions that read UTF-8 validate it first and repair it through Sanitize when
 * needed, because the unchecked conversion and the byte count rely on valid sequences.
 */
#include "runtime/Utf16.h"

#include <utf8.h>

#include <iterator>

namespace Runtime {

namespace {

constexpr char16_t kReplacement = 0xFFFD;

bool IsValid(std::string_view utf8) { return utf8::find_invalid(utf8.begin(), utf8.end()) == utf8.end(); }

} // namespace

std::string Utf16::Sanitize(std::string_view utf8) {
    if (IsValid(utf8)) {
        return std::string(utf8);
    }
    std::string out;
    utf8::replace_invalid(utf8.begin(), utf8.end(), std::back_inserter(out), kReplacement);
    return out;
}

std::u16string Utf16::FromUtf8(std::string_view utf8) {
    std::u16string out;
    if (IsValid(utf8)) {
        utf8::unchecked::utf8to16(utf8.begin(), utf8.end(), std::back_inserter(out));
    } else {
        std::string clean = Sanitize(utf8);
        utf8::unchecked::utf8to16(clean.begin(), clean.end(), std::back_inserter(out));
    }
    return out;
}

std::string Utf16::ToUtf8(std::u16string_view utf16) {
    std::string out;
    out.reserve(utf16.size());
    auto inserter = std::back_inserter(out);
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        std::uint32_t unit = utf16[i];
        std::uint32_t codePoint = unit;
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            if (i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 && utf16[i + 1] <= 0xDFFF) {
                // Each surrogate carries ten bits: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200
                // = 0x1F600. Stepping i past the low half keeps it from being read again as a lone
                // surrogate.
                codePoint = 0x10000 + ((unit - 0xD800) << 10) + (utf16[i + 1] - 0xDC00u);
                ++i;
            } else {
                codePoint = kReplacement;
            }
        } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
            codePoint = kReplacement;
        }
        utf8::unchecked::append(codePoint, inserter);
    }
    return out;
}

std::size_t Utf16::Length(std::string_view utf8) {
    // Outlives the if because utf8 may be made to view it for the loop below.
    std::string clean;
    if (!IsValid(utf8)) {
        clean = Sanitize(utf8);
        utf8 = clean;
    }
    std::size_t units = 0;
    for (unsigned char c : utf8) {
        // Continuation bytes add nothing, so a character counts at its lead byte; F0 and above
        // starts a four-byte sequence, which takes two units. C3 A9 F0 9F 98 80 gives 1 + 2 = 3.
        if ((c & 0xC0) != 0x80) {
            units += c >= 0xF0 ? 2 : 1;
        }
    }
    return units;
}

} // namespace Runtime
