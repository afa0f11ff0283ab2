#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Runtime {

// UTF-8 (our strings) to and from UTF-16 (the managed runtime's string unit). Invalid input
// never raises: each bad sequence or lone surrogate becomes U+FFFD.
class Utf16 {
public:
    static std::u16string FromUtf8(std::string_view utf8);
    static std::string ToUtf8(std::u16string_view utf16);
    // The managed string length of the text: UTF-16 code units.
    static std::size_t Length(std::string_view utf8);
    // The text with every invalid sequence replaced by U+FFFD.
    static std::string Sanitize(std::string_view utf8);
};

} // namespace Runtime
