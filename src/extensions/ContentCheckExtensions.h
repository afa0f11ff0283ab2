#pragma once
// Text checks. A missing text is the empty text here.

#include <string_view>

namespace Jyr::Plugins {

class ContentCheckExtensions {
public:
    static bool IsNullOrEmpty(std::string_view text) { return text.empty(); }
    // Unicode white space, as the managed runtime defines it.
    static bool IsNullOrWhitespace(std::string_view text);
    static bool HasGlyphs(std::string_view text) { return !IsNullOrWhitespace(text); }
    static bool IsWhiteSpace(char32_t cp);
};

} // namespace Jyr::Plugins
