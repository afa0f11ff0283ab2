/*
 * Copies the text byte by byte and adds three bytes after each '<', so "<b>" grows from three
 * bytes to six.
 */
#include "backend/RichTextEscape.h"

namespace Talvorin {

namespace {
constexpr std::string_view kZeroWidthSpace = "\xE2\x80\x8B";
}

std::string RichTextEscape::Escape(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (char c : text) {
        escaped += c;
        if (c == '<')
            escaped += kZeroWidthSpace;
    }
    return escaped;
}

} // namespace Talvorin
