/*
 * Decodes the text into code points and tests them against a fixed white-space list, clearing a
 * flag at the first other character.
 */
#include "extensions/ContentCheckExtensions.h"

#include "extensions/Utf16Units.h"

namespace Jyr::Plugins {

bool ContentCheckExtensions::IsWhiteSpace(char32_t cp) {
    return (cp >= 0x09 && cp <= 0x0D) || cp == 0x20 || cp == 0x85 || cp == 0xA0 || cp == 0x1680 ||
           (cp >= 0x2000 && cp <= 0x200A) || cp == 0x2028 || cp == 0x2029 || cp == 0x202F || cp == 0x205F ||
           cp == 0x3000;
}

bool ContentCheckExtensions::IsNullOrWhitespace(std::string_view text) {
    // Stays true with no code points, so empty text counts as blank.
    bool allSpace = true;
    ForEachCodePoint(text, [&allSpace](char32_t cp) { allSpace = allSpace && IsWhiteSpace(cp); });
    return allSpace;
}

} // namespace Jyr::Plugins
