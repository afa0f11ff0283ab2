/*
 * Turns a raw reading text into display text by cutting it at each separator and joining the parts
 * according to how many there are.
 */
#include "dailies/InterpretationText.h"

#include <vector>

namespace Talvorin::InterpretationText {

namespace {

constexpr std::string_view kSeparator = "{wc}";

std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) {
        return {};
    }
    // A non-blank character was found above, so this search cannot fail.
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

} // namespace

std::string Compose(std::string_view text) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const auto at = text.find(kSeparator, start);
        const auto part = text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start);
        // Empty parts are not counted, so "{wc}A" is one part and gives "A", while "A {wc} B"
        // gives "A", an empty line and "B".
        if (!part.empty()) {
            parts.push_back(part);
        }
        if (at == std::string_view::npos) {
            break;
        }
        start = at + kSeparator.size();
    }
    if (parts.size() == 2) {
        return std::string(Trim(parts[0])) + "\n\n" + std::string(Trim(parts[1]));
    }
    if (parts.size() == 1) {
        return std::string(Trim(parts[0]));
    }
    return {};
}

} // namespace Talvorin::InterpretationText
