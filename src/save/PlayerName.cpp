/*
 * Cleans a name in a fixed order: tag characters go first, then the outer white space, so "< Ann>"
 * ends as "Ann".
 */
#include "save/PlayerName.h"

#include <utf8.h>

namespace Talvorin {

std::string PlayerName::Clean(std::string_view name) {
    std::string kept;
    for (const char c : name) {
        if (c != '{' && c != '}' && c != '<' && c != '>')
            kept += c;
    }
    const auto first = kept.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    kept = kept.substr(first, kept.find_last_not_of(" \t\r\n") - first + 1);
    // Invalid bytes are replaced before the cut because utf8::next throws on malformed text.
    if (!utf8::is_valid(kept.begin(), kept.end()))
        kept = utf8::replace_invalid(kept);
    // At most 20 characters (code points), then trimmed again.
    auto it = kept.begin();
    std::size_t count = 0;
    while (it != kept.end() && count < kMaxLength) {
        utf8::next(it, kept.end());
        ++count;
    }
    kept.erase(it, kept.end());
    // The cut can fall just after a space, leaving one at the end.
    while (!kept.empty() && (kept.back() == ' ' || kept.back() == '\t'))
        kept.pop_back();
    return kept;
}

} // namespace Talvorin
