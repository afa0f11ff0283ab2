#pragma once
// Shows a text from outside (a backend message) in a rich-text UI text exactly as written.

#include <string>
#include <string_view>

namespace Talvorin {

class RichTextEscape {
public:
    // A zero-width space after every '<' turns any tag into text the parser leaves alone,
    // and the player still reads the '<'.
    static std::string Escape(std::string_view text);
};

} // namespace Talvorin
