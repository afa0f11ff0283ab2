#pragma once
// Walks a UTF-8 text by code point or by UTF-16 code unit without allocating.
// Invalid bytes count as U+FFFD, as Runtime::Utf16 decodes them; for hot paths that must not
// allocate a UTF-16 copy.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace Jyr::Plugins {

template <class Fn>
void ForEachCodePoint(std::string_view utf8, Fn&& fn) {
    const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
    const auto* end = p + utf8.size();
    while (p < end) {
        unsigned char c = *p;
        std::uint32_t cp = 0xFFFD;
        std::uint32_t min = 0;
        int len = 0;
        if (c < 0x80) {
            cp = c, len = 1;
        } else if ((c & 0xE0) == 0xC0) {
            cp = c & 0x1Fu, len = 2, min = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            cp = c & 0x0Fu, len = 3, min = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            cp = c & 0x07u, len = 4, min = 0x10000;
        }
        bool ok = len > 0 && end - p >= len;
        for (int i = 1; ok && i < len; ++i) {
            ok = (p[i] & 0xC0) == 0x80;
            cp = (cp << 6) | (p[i] & 0x3Fu);
        }
        if (!ok || cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            cp = 0xFFFD;
            len = 1;
        }
        p += len;
        fn(static_cast<char32_t>(cp));
    }
}

template <class Fn>
void ForEachUtf16Unit(std::string_view utf8, Fn&& fn) {
    ForEachCodePoint(utf8, [&fn](char32_t cp) {
        if (cp >= 0x10000) {
            cp -= 0x10000;
            fn(static_cast<char16_t>(0xD800 + (cp >> 10)));
            fn(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            fn(static_cast<char16_t>(cp));
        }
    });
}

} // namespace Jyr::Plugins
