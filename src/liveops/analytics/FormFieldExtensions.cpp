/*
 * Builds form-encoded text by appending to a caller's string. Encode calls AppendField for each
 * pair, and AppendField passes name and value through AppendComponent, which escapes byte by byte.
 */
#include "liveops/analytics/FormFieldExtensions.h"

namespace Talvorin {

void FormFieldExtensions::AppendComponent(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (const char ch : text) {
        // Unsigned, because a negative char would make c >> 4 a negative index into kHex.
        const auto c = static_cast<unsigned char>(ch);
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
            c == '.' || c == '*') {
            out.push_back(ch);
        } else if (c == ' ') {
            out.push_back('+');
        } else {
            // A multi-byte character becomes several escapes: "é" is C3 A9 in UTF-8 and gives
            // "%C3%A9".
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 0xF]);
        }
    }
}

std::string FormFieldExtensions::EncodeComponent(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 2);
    AppendComponent(out, text);
    return out;
}

void FormFieldExtensions::AppendField(std::string& out, std::string_view name, std::string_view value) {
    if (!out.empty())
        out.push_back('&');
    AppendComponent(out, name);
    out.push_back('=');
    AppendComponent(out, value);
}

std::string FormFieldExtensions::Encode(const Form& form) {
    std::string out;
    for (const auto& [name, value] : form)
        AppendField(out, name, value);
    return out;
}

} // namespace Talvorin
