#pragma once

#include <string>
#include <string_view>

namespace Runtime {

// en-US casing of UTF-8 text: ASCII, Latin-1, Latin Extended-A, Latin Extended Additional,
// Greek, Cyrillic and full-width Latin; other characters are kept. Invalid UTF-8 becomes U+FFFD.
class TextInfo {
public:
    static std::string ToLower(std::string_view text);
    static std::string ToUpper(std::string_view text);
    // First letter of each word upper case and the rest lower case, except words written
    // entirely in capitals, which stay (as the managed TextInfo.ToTitleCase does).
    static std::string ToTitleCase(std::string_view text);

    static char32_t ToLower(char32_t c);
    static char32_t ToUpper(char32_t c);
};

} // namespace Runtime
