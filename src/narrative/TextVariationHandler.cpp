/*
 * Replaces each bracketed section of a text with one of its elements, picked by how often that
 * section was expanded before, or at random. SelectVariations hands the text to Expand, which
 * calls itself on the chosen element so that sections can nest. The counts sit in a shared map
 * until ClearHistory or a reset empties it.
 */
#include "narrative/TextVariationHandler.h"

#include <unordered_map>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/ResetRegistry.h"

namespace Tessel {

namespace {

std::unordered_map<std::string, int>& Counts() {
    static std::unordered_map<std::string, int> counts;
    static const Engine::ResetRegistration reset{"Tessel::TextVariationHandler", [] { counts.clear(); }};
    return counts;
}

// The index of the "]" closing the "[" at `open`; npos when it is never closed.
std::size_t MatchingClose(std::string_view text, std::size_t open) {
    int depth = 0;
    for (std::size_t i = open; i < text.size(); ++i) {
        if (text[i] == '[')
            ++depth;
        else if (text[i] == ']' && --depth == 0)
            return i;
    }
    return std::string_view::npos;
}

struct Element {
    std::string_view text;
    std::size_t offset; // in the whole text
};

// `key` names the whole text; `base` is where `text` starts in it, so each section of a text
// keeps its own count.
std::string Expand(std::string_view text, const std::string& key, std::size_t base) {
    std::string out;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t open = text.find('[', pos);
        const std::size_t close = open == std::string_view::npos ? open : MatchingClose(text, open);
        if (close == std::string_view::npos) {
            out.append(text.substr(pos)); // an unclosed "[" is plain text
            break;
        }
        out.append(text.substr(pos, open - pos));
        std::size_t start = open + 1;
        char mode = 0;
        if (start < close && (text[start] == '&' || text[start] == '!' || text[start] == '~'))
            mode = text[start++];
        std::vector<Element> elements;
        int depth = 0;
        std::size_t from = start;
        for (std::size_t i = start; i <= close; ++i) {
            // The closing bracket counts as a final "|", so the last element is added by the same
            // branch. There is thus at least one element, even for "[]", and the modulo below
            // never divides by zero. The depth keeps a nested section's bars from splitting the
            // outer one.
            const char c = i < close ? text[i] : '|';
            if (c == '[')
                ++depth;
            else if (c == ']')
                --depth;
            else if (c == '|' && depth == 0) {
                elements.push_back({text.substr(from, i - from), base + from});
                from = i + 1;
            }
        }
        // The key is the whole text plus the position of this "[" in it. In "[a|[b|c]]" the inner
        // section is expanded with base 3, so it counts under 3 and the outer one under 0.
        int& count = Counts()[key + '\x1f' + std::to_string(base + open)];
        const int n = int(elements.size());
        int index = -1;
        // With three elements and a count of 3, "&" wraps to index 0, "!" gives nothing, and a
        // section without a mark stays on the last, index 2.
        switch (mode) {
        case '&': index = count % n; break;
        case '!': index = count < n ? count : -1; break;
        case '~': index = Engine::Random::Range(0, n); break;
        default: index = count < n ? count : n - 1; break;
        }
        ++count;
        if (index >= 0) {
            const Element& chosen = elements[std::size_t(index)];
            // Only the chosen element is expanded, so sections nested in the others do not advance
            // their counts.
            out += Expand(chosen.text, key, chosen.offset);
        }
        pos = close + 1;
    }
    return out;
}

} // namespace

std::string TextVariationHandler::SelectVariations(std::string_view text) {
    if (text.find('[') == std::string_view::npos)
        return std::string(text);
    // The text itself is the key, so equal texts share their counts wherever they are used.
    return Expand(text, std::string(text), 0);
}

void TextVariationHandler::ClearHistory() { Counts().clear(); }

} // namespace Tessel
