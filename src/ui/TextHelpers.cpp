/*
 * Wraps text in colour tags and converts identifiers between casings. The snake conversions split
 * at underscores and rejoin in JoinSnake, differing only in the case of the first part and in the
 * separator.
 */
#include "ui/TextHelpers.h"

#include "engine/core/Color32.h"
#include "engine/ui/TextLabel.h"

#include <cctype>
#include <cstdio>
#include <regex>
#include <vector>

namespace Talvorin::TextHelpers {

namespace {

std::vector<std::string_view> SplitAtUnderscore(std::string_view text) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    // Runs one step past the end so that the last part is stored too; "a__b" gives "a", "" and
    // "b".
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == '_') {
            parts.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    return parts;
}

std::string FirstCased(std::string_view text, bool upper) {
    std::string out(text);
    if (!out.empty()) {
        // toupper and tolower are undefined for negative char values other than EOF, hence the
        // cast.
        auto c = static_cast<unsigned char>(out[0]);
        out[0] = static_cast<char>(upper ? std::toupper(c) : std::tolower(c));
    }
    return out;
}

std::string JoinSnake(std::string_view text, bool pascalFirst, std::string_view separator) {
    auto parts = SplitAtUnderscore(text);
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) {
            out += separator;
        }
        // "max_level" gives "maxLevel", "MaxLevel" or, with a space as separator, "Max Level".
        out += (i == 0 && !pascalFirst) ? std::string(parts[i]) : CamelToPascal(parts[i]);
    }
    return out;
}

} // namespace

std::string GetColoredText(Engine::Color color, std::string_view text) {
    Engine::Color32 c = Engine::Color32::FromColor(color);
    // Six hex digits and the terminating null fit.
    char hex[8];
    std::snprintf(hex, sizeof hex, "%02X%02X%02X", c.r, c.g, c.b);
    std::string out = "<color=#";
    out += hex;
    out += '>';
    out += text;
    out += "</color>";
    return out;
}

std::string CamelToPascal(std::string_view text) { return FirstCased(text, true); }

std::string PascalToCamel(std::string_view text) { return FirstCased(text, false); }

std::string SnakeToCamel(std::string_view text) { return JoinSnake(text, false, ""); }

std::string SnakeToPascal(std::string_view text) { return JoinSnake(text, true, ""); }

std::string SnakeToTitle(std::string_view text) { return JoinSnake(text, true, " "); }

std::string PascalToTitle(std::string_view text) {
    static const std::regex kWordStart("([A-Z]{1,2}|[0-9]+)");
    // Each match gets a space in front: "Level10Boss" becomes " Level 10 Boss", and the loop below
    // drops the leading one. A run of three capitals is cut after the second, so "HUDPanel" gives
    // "HU DPanel".
    std::string spaced = std::regex_replace(std::string(text), kWordStart, " $1");
    std::size_t first = 0;
    while (first < spaced.size() && std::isspace(static_cast<unsigned char>(spaced[first]))) {
        ++first;
    }
    return spaced.substr(first);
}

// Reads the colour back first so that red, green and blue stay as they are.
void TL_SetTextAlpha(Engine::TextLabel& label, float alpha) {
    Engine::Color c = label.color();
    c.a = alpha;
    label.SetColor(c);
}

} // namespace Talvorin::TextHelpers
