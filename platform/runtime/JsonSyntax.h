#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "runtime/Ascii.h"

// The JSON grammar's pieces that the hand-written readers and writers share.
namespace Runtime::JsonSyntax {

// The length of the JSON number at the start of `text` (0 when there is none); `integral`
// tells whether it has neither fraction nor exponent. Looser forms ("+1", "01", "1.") stop early.
constexpr std::size_t NumberLength(std::string_view text, bool& integral) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    integral = true;
    if (i < n && text[i] == '-')
        ++i;
    if (i >= n || !Ascii::IsDigit(text[i]))
        return 0;
    if (text[i] == '0') {
        ++i;
    } else {
        while (i < n && Ascii::IsDigit(text[i]))
            ++i;
    }
    if (i < n && text[i] == '.') {
        if (i + 1 >= n || !Ascii::IsDigit(text[i + 1]))
            return 0;
        integral = false;
        i += 2;
        while (i < n && Ascii::IsDigit(text[i]))
            ++i;
    }
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < n && (text[j] == '+' || text[j] == '-'))
            ++j;
        if (j >= n || !Ascii::IsDigit(text[j]))
            return 0;
        integral = false;
        while (j < n && Ascii::IsDigit(text[j]))
            ++j;
        i = j;
    }
    return i;
}

// The character a one-letter escape ("\\n" and the like) stands for; -1 for any other letter.
constexpr int ShortEscape(char letter) {
    switch (letter) {
    case '"': return '"';
    case '\\': return '\\';
    case '/': return '/';
    case 'b': return '\b';
    case 'f': return '\f';
    case 'n': return '\n';
    case 'r': return '\r';
    case 't': return '\t';
    default: return -1;
    }
}

// `text` as a JSON string: quotes, backslashes and control characters escaped, other bytes as they are.
inline void AppendQuoted(std::string& out, std::string_view text) {
    out += '"';
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20) {
                static constexpr char kHex[] = "0123456789abcdef";
                out += "\\u00";
                out += kHex[c >> 4];
                out += kHex[c & 15];
            } else {
                out += ch;
            }
        }
    }
    out += '"';
}

} // namespace Runtime::JsonSyntax
