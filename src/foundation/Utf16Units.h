/*
 * Decodes one UTF-8 sequence per pass, validates it and hands the callback one unit, or two for a
 * code point above U+FFFF. The length function is the same walk with a counting callback, so a bad
 * byte counts as one unit there too.
 */
#pragma once
// Walks the UTF-16 code units of a UTF-8 text without allocating; invalid bytes count as U+FFFD.

#include <cstdint>
#include <string_view>

namespace Talvorin {

template <class Fn>
void ForEachUtf16Unit(std::string_view utf8, Fn&& fn) {
    const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
    const auto* end = p + utf8.size();
    while (p < end) {
        std::uint32_t cp = 0xFFFD;
        unsigned char c = *p;
        int len = 1;
        std::uint32_t min = 0;
        if (c < 0x80) {
            cp = c;
        } else if ((c & 0xE0) == 0xC0) {
            len = 2, cp = c & 0x1Fu, min = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            len = 3, cp = c & 0x0Fu, min = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            len = 4, cp = c & 0x07u, min = 0x10000;
        } else {
            len = 0;
        }
        if (len > 1) {
            bool ok = end - p >= len;
            for (int i = 1; ok && i < len; ++i) {
                ok = (p[i] & 0xC0) == 0x80;
                cp = (cp << 6) | (p[i] & 0x3Fu);
            }
            // Catches cut-off, overlong and out-of-range sequences and encoded surrogates. Only
            // the lead byte is consumed then, and decoding resumes at the next byte: C0 80 gives
            // two U+FFFD.
            if (!ok || cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
                cp = 0xFFFD;
                len = 1;
            }
        } else if (len == 0) {
            cp = 0xFFFD;
            len = 1;
        }
        p += len;
        if (cp >= 0x10000) {
            // U+1F600 leaves 0xF600, whose upper bits give D83D and whose low ten bits give DE00.
            cp -= 0x10000;
            fn(static_cast<char16_t>(0xD800 + (cp >> 10)));
            fn(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            fn(static_cast<char16_t>(cp));
        }
    }
}

inline std::size_t Utf16Length(std::string_view utf8) {
    std::size_t n = 0;
    ForEachUtf16Unit(utf8, [&n](char16_t) { ++n; });
    return n;
}

} // namespace Talvorin
