/*
 * Builds the text in one pass, copying the pieces between placeholders and putting the escaped
 * name at each "{0}".
 */
#include "boardgame/BoardGamePlayerNameText.h"

#include "backend/RichTextEscape.h"

namespace Talvorin {

std::string BoardGamePlayerNameText::Fill(std::string_view format, std::string_view playerName) {
    const std::string name = RichTextEscape::Escape(playerName);
    std::string text;
    text.reserve(format.size() + name.size());
    std::size_t at = 0;
    while (at < format.size()) {
        const std::size_t found = format.find("{0}", at);
        if (found == std::string_view::npos) {
            text.append(format.substr(at));
            break;
        }
        text.append(format.substr(at, found - at));
        text.append(name);
        // Steps over the three characters of "{0}"; the search covers only the format, so inserted
        // text is not scanned.
        at = found + 3;
    }
    return text;
}

} // namespace Talvorin
