/*
 * Turns marked-up text into a flat list of runs, each carrying the style in force where it starts.
 * Parse decodes the UTF-8 input to code points and walks them once: plain characters go to the
 * last text run, and a tag is split into name, value and attributes, then changes the current
 * style and opens a new run. Earlier values of nested styles wait on stacks until their closing
 * tag. Helpers report bad input through an empty optional, and a tag that cannot be understood
 * stays in the text as typed.
 */
#include "engine/ui/RichText.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>

namespace Engine {

namespace {

// Bytes C3 A9 give (3 << 6) | 0x29 = E9. A byte that cannot start a sequence, or one whose
// sequence is cut off by the end of the text, becomes U+FFFD and advances by one byte, so the loop
// goes on.
std::u32string DecodeUtf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        auto c = static_cast<unsigned char>(s[i]);
        char32_t cp = 0xFFFD;
        std::size_t len = 1;
        if (c < 0x80) {
            cp = c;
        } else if ((c >> 5) == 0x6 && i + 1 < s.size()) {
            cp = ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(s[i + 1]) & 0x3Fu);
            len = 2;
        } else if ((c >> 4) == 0xE && i + 2 < s.size()) {
            cp = ((c & 0x0Fu) << 12) | ((static_cast<unsigned char>(s[i + 1]) & 0x3Fu) << 6) |
                 (static_cast<unsigned char>(s[i + 2]) & 0x3Fu);
            len = 3;
        } else if ((c >> 3) == 0x1E && i + 3 < s.size()) {
            cp = ((c & 0x07u) << 18) | ((static_cast<unsigned char>(s[i + 1]) & 0x3Fu) << 12) |
                 ((static_cast<unsigned char>(s[i + 2]) & 0x3Fu) << 6) | (static_cast<unsigned char>(s[i + 3]) & 0x3Fu);
            len = 4;
        }
        out.push_back(cp);
        i += len;
    }
    return out;
}

// Appends one code point in one to four bytes: 20AC falls below 10000 and gives E2 82 AC.
void EncodeUtf8(char32_t cp, std::string& out) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::string Lower(std::string_view s) {
    std::string out(s);
    // The lambda takes an unsigned char because tolower is undefined for negative values, which a
    // plain char can hold.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front())))
        s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())))
        s.remove_suffix(1);
    return s;
}

// Trims outside the quotes but not within them. Both ends must carry the same quote, and the size
// test stops a lone quote from counting as a pair.
std::string_view Unquote(std::string_view s) {
    s = Trim(s);
    if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front())
        return s.substr(1, s.size() - 2);
    return s;
}

std::optional<float> ParseFloat(std::string_view s) {
    s = Trim(s);
    // from_chars does not accept a leading plus, so it is dropped here.
    if (!s.empty() && s.front() == '+')
        s.remove_prefix(1);
    float v = 0;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The whole text must be used up, so "12abc" is refused instead of being read as 12. Empty
    // text fails as well.
    if (ec != std::errc() || ptr != s.data() + s.size())
        return std::nullopt;
    return v;
}

// Reads "150%" as 150 with percent set, and "24px" and "24" both as 24. A suffix with no number
// before it fails in ParseFloat.
std::optional<RichTextLength> ParseLength(std::string_view s) {
    s = Unquote(s);
    RichTextLength length;
    if (!s.empty() && s.back() == '%') {
        length.percent = true;
        s.remove_suffix(1);
    } else if (s.size() > 2 && s.substr(s.size() - 2) == "px") {
        s.remove_suffix(2);
    }
    auto v = ParseFloat(s);
    if (!v)
        return std::nullopt;
    length.value = *v;
    return length;
}

// One attribute list of a tag: `name=value` pairs after the tag's own `=value`.
struct TagParts {
    std::string name;
    std::string value; // the tag's own value (after '=' directly behind the name)
    std::vector<std::pair<std::string, std::string>> attributes;
};

// Splits the text between the angle brackets. The body `sprite=icons name="a b"` gives the name
// sprite, the value icons and one attribute, name, holding a b.
std::optional<TagParts> SplitTag(std::string_view body) {
    TagParts parts;
    std::size_t i = 0;
    // The slash counts as a name character, so "/b" and "br/" come out as whole names; in "br /"
    // it becomes an attribute without a value.
    auto isNameChar = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '/'; };
    while (i < body.size() && isNameChar(body[i]))
        ++i;
    // A body that does not start with a name is no tag, which keeps text such as "a < b > c"
    // intact.
    if (i == 0)
        return std::nullopt;
    parts.name = Lower(body.substr(0, i));
    // Reads a value at `i` and moves `i` past it. A quoted value may hold spaces and ends at the
    // same quote character; an unquoted one ends at the next space. A missing closing quote
    // returns false, which rejects the whole tag.
    auto readValue = [&](std::string& into) {
        while (i < body.size() && body[i] == ' ')
            ++i;
        if (i < body.size() && (body[i] == '"' || body[i] == '\'')) {
            char q = body[i];
            std::size_t end = body.find(q, i + 1);
            if (end == std::string_view::npos)
                return false;
            into = std::string(body.substr(i + 1, end - i - 1));
            i = end + 1;
        } else {
            std::size_t start = i;
            while (i < body.size() && body[i] != ' ')
                ++i;
            into = std::string(body.substr(start, i - start));
        }
        return true;
    };
    if (i < body.size() && body[i] == '=') {
        ++i;
        if (!readValue(parts.value))
            return std::nullopt;
    }
    while (i < body.size()) {
        while (i < body.size() && body[i] == ' ')
            ++i;
        std::size_t start = i;
        while (i < body.size() && isNameChar(body[i]))
            ++i;
        // No name character here means either the end after trailing spaces, which is fine, or a
        // stray character, which rejects the tag.
        if (start == i)
            return i >= body.size() ? std::optional<TagParts>(parts) : std::nullopt;
        std::string attr = Lower(body.substr(start, i - start));
        std::string value;
        if (i < body.size() && body[i] == '=') {
            ++i;
            if (!readValue(value))
                return std::nullopt;
        }
        parts.attributes.emplace_back(std::move(attr), std::move(value));
    }
    return parts;
}

} // namespace

// Accepts a hex color of 3, 4, 6 or 8 digits or one of the names below in any letter case, with or
// without quotes.
std::optional<RichTextColor> ParseRichTextColor(std::string_view value) {
    value = Unquote(value);
    if (!value.empty() && value.front() == '#') {
        std::string_view hex = value.substr(1);
        if (hex.size() != 3 && hex.size() != 4 && hex.size() != 6 && hex.size() != 8)
            return std::nullopt;
        std::uint32_t bits = 0;
        for (char c : hex) {
            int d = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                    : (c >= 'a' && c <= 'f')                    ? c - 'a' + 10
                    : (c >= 'A' && c <= 'F')                    ? c - 'A' + 10
                                                                : -1;
            if (d < 0)
                return std::nullopt;
            bits = (bits << 4) | static_cast<std::uint32_t>(d);
        }
        // Channels are counted from the left, so the first one sits in the highest bits. In "#f80"
        // the green digit is 8, and 8 * 17 = 136 repeats it as 88; in "#ff8000" green is the byte
        // 80, or 128. Multiplying by 17 maps F to 255, so full strength stays full.
        auto channel = [&](int index, int count) {
            if (hex.size() <= 4) {
                std::uint32_t nibble = (bits >> ((count - 1 - index) * 4)) & 0xF;
                return static_cast<float>(nibble * 17) / 255.0f;
            }
            return static_cast<float>((bits >> ((count - 1 - index) * 8)) & 0xFF) / 255.0f;
        };
        int count = hex.size() <= 4 ? static_cast<int>(hex.size()) : static_cast<int>(hex.size() / 2);
        // Three channels mean no alpha was written, and the color is then opaque.
        RichTextColor c{channel(0, count), channel(1, count), channel(2, count), count == 4 ? channel(3, count) : 1.0f};
        return c;
    }
    struct Named {
        const char* name;
        RichTextColor color;
    };
    static const Named kNamed[] = {
        {"black", {0, 0, 0, 1}},
        {"blue", {0, 0, 1, 1}},
        {"green", {0, 0.5f, 0, 1}},
        {"orange", {1, 0.5f, 0, 1}},
        {"purple", {0.63f, 0.125f, 0.94f, 1}},
        {"red", {1, 0, 0, 1}},
        {"white", {1, 1, 1, 1}},
        {"yellow", {1, 1, 0, 1}},
        {"grey", {0.5f, 0.5f, 0.5f, 1}},
        {"gray", {0.5f, 0.5f, 0.5f, 1}},
        {"cyan", {0, 1, 1, 1}},
        {"magenta", {1, 0, 1, 1}},
    };
    std::string lower = Lower(value);
    for (const auto& n : kNamed)
        if (lower == n.name)
            return n.color;
    return std::nullopt;
}

// With richText false, tags are kept as text and just the newlines are split out.
RichText RichText::Parse(std::string_view text, bool richText) {
    RichText result;
    std::u32string chars = DecodeUtf8(text);
    RichTextStyle style;
    // Each stack holds the values that were replaced, not the ones set, so a closing tag restores
    // what was in force before its opening tag. In red text with a blue part inside, the first
    // closing tag brings back red.
    std::vector<std::optional<RichTextColor>> colors;
    std::vector<std::optional<RichTextLength>> sizes, lineHeights;
    std::vector<std::string> fonts;
    // These styles are on or off, so counting the nesting is enough and no earlier values need
    // keeping.
    int boldDepth = 0, italicDepth = 0, underlineDepth = 0;

    // A newline becomes a run of its own. After it, or after a sprite, the last run is not text,
    // so the next character opens a new one in the current style.
    auto pushChar = [&](char32_t c) {
        if (c == U'\n') {
            RichTextRun br;
            br.kind = RichTextRun::Kind::LineBreak;
            br.style = style;
            result.runs.push_back(std::move(br));
            return;
        }
        if (result.runs.empty() || result.runs.back().kind != RichTextRun::Kind::Text) {
            RichTextRun run;
            run.style = style;
            result.runs.push_back(std::move(run));
        }
        result.runs.back().text.push_back(c);
    };
    // Opens a run for the new style. An empty text run left by the tag just before is dropped
    // first, so "<b><i>x" does not leave a run for bold alone.
    auto styleChanged = [&] {
        if (!result.runs.empty() && result.runs.back().kind == RichTextRun::Kind::Text &&
            result.runs.back().text.empty())
            result.runs.pop_back();
        RichTextRun run;
        run.style = style;
        result.runs.push_back(std::move(run));
    };

    for (std::size_t i = 0; i < chars.size(); ++i) {
        char32_t c = chars[i];
        if (!richText || c != U'<') {
            pushChar(c);
            continue;
        }
        // The nearest closing bracket ends the tag, even inside quotes, so a quoted value cannot
        // contain one. With none left, the bracket is plain text.
        std::size_t close = chars.find(U'>', i + 1);
        if (close == std::u32string::npos) {
            pushChar(c);
            continue;
        }
        std::string body;
        // The tag goes back to UTF-8 because the helpers work on bytes, and values such as links
        // and font names are compared or stored that way.
        for (std::size_t k = i + 1; k < close; ++k)
            EncodeUtf8(chars[k], body);
        auto parts = SplitTag(body);
        bool known = parts.has_value();
        if (known) {
            const std::string& n = parts->name;
            const std::string& v = parts->value;
            if (n == "color" || n == "colour") {
                auto color = ParseRichTextColor(v);
                // A color that cannot be read makes the tag unknown, and the style and stack stay
                // untouched.
                known = color.has_value();
                if (known) {
                    colors.push_back(style.color);
                    style.color = color;
                }
            } else if (n == "/color" || n == "/colour") {
                // A closing tag with nothing open falls back to no color of its own.
                style.color = colors.empty() ? std::nullopt : colors.back();
                if (!colors.empty())
                    colors.pop_back();
            } else if (n == "size") {
                auto length = ParseLength(v);
                known = length.has_value();
                if (known) {
                    sizes.push_back(style.size);
                    style.size = length;
                }
            } else if (n == "/size") {
                style.size = sizes.empty() ? std::nullopt : sizes.back();
                if (!sizes.empty())
                    sizes.pop_back();
            } else if (n == "b" || n == "/b") {
                // The count stops at 0, so a stray closing tag does not cancel a later opening
                // one.
                boldDepth = std::max(0, boldDepth + (n == "b" ? 1 : -1));
                style.bold = boldDepth > 0;
            } else if (n == "i" || n == "/i") {
                italicDepth = std::max(0, italicDepth + (n == "i" ? 1 : -1));
                style.italic = italicDepth > 0;
            } else if (n == "u" || n == "/u") {
                underlineDepth = std::max(0, underlineDepth + (n == "u" ? 1 : -1));
                style.underline = underlineDepth > 0;
            } else if (n == "line-height") {
                auto length = ParseLength(v);
                known = length.has_value();
                if (known) {
                    lineHeights.push_back(style.lineHeight);
                    style.lineHeight = length;
                }
            } else if (n == "/line-height") {
                style.lineHeight = lineHeights.empty() ? std::nullopt : lineHeights.back();
                if (!lineHeights.empty())
                    lineHeights.pop_back();
            } else if (n == "indent") {
                auto length = ParseLength(v);
                known = length.has_value();
                if (known)
                    style.indent = length;
            } else if (n == "/indent") {
                // Indent has no stack: one closing tag clears it, however many were opened.
                style.indent.reset();
            } else if (n == "font") {
                fonts.push_back(style.font);
                style.font = v;
            } else if (n == "/font") {
                style.font = fonts.empty() ? std::string() : fonts.back();
                if (!fonts.empty())
                    fonts.pop_back();
            } else if (n == "link") {
                // The run stores the index its target is about to get in `links`, so the index
                // must be taken before the push. The value -1 marks text outside a link.
                style.link = static_cast<int>(result.links.size());
                result.links.push_back(v);
            } else if (n == "/link") {
                style.link = -1;
            } else if (n == "br" || n == "br/") {
                // The break adds its own run and leaves the style alone, so it skips styleChanged.
                // Setting `i` to the closing bracket lets the loop's increment step past the tag.
                pushChar(U'\n');
                i = close;
                continue;
            } else if (n == "sprite") {
                RichTextRun sprite;
                sprite.kind = RichTextRun::Kind::Sprite;
                sprite.style = style;
                int valueIndex = -1;
                if (!v.empty()) {
                    auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), valueIndex);
                    if (ec != std::errc() || p != v.data() + v.size()) {
                        // from_chars stores the digits it has read even when text follows, so a
                        // value like "12abc" would leave 12 behind; the index is cleared and the
                        // whole value is taken as the sheet name.
                        valueIndex = -1;
                        sprite.spriteSheet = v;
                    }
                }
                sprite.spriteIndex = valueIndex;
                for (const auto& [attr, value] : parts->attributes) {
                    if (attr == "name")
                        sprite.spriteName = value;
                    else if (attr == "index") {
                        int idx = -1;
                        auto [p, ec] = std::from_chars(value.data(), value.data() + value.size(), idx);
                        // A readable index attribute replaces the one from the tag's own value; an
                        // unreadable one leaves that in place.
                        if (ec == std::errc() && p == value.data() + value.size())
                            sprite.spriteIndex = idx;
                    }
                }
                // A sprite needs an index or a name to be drawn; a sheet alone is not enough, and
                // the tag is then shown as text.
                known = sprite.spriteIndex >= 0 || !sprite.spriteName.empty();
                if (known) {
                    result.runs.push_back(std::move(sprite));
                    i = close;
                    continue;
                }
            } else {
                known = false;
            }
        }
        if (!known) {
            // Just the opening bracket is added and the scan goes on behind it, so a real tag
            // further in is still found: "<x <b>" keeps "<x " as text and then turns on bold.
            pushChar(c);
            continue;
        }
        styleChanged();
        i = close;
    }
    // Removes the empty runs left by tags with no text after them, as at the end of "a<b>c</b>".
    // Breaks and sprites have no text either, so the kind is tested too.
    result.runs.erase(
        std::remove_if(result.runs.begin(), result.runs.end(),
                       [](const RichTextRun& r) { return r.kind == RichTextRun::Kind::Text && r.text.empty(); }),
        result.runs.end());
    return result;
}

// Joins the text of the runs and turns breaks back into newlines. Sprites made by Parse carry no
// text and so leave no trace, while tags that were not understood appear as typed.
std::string RichText::PlainText() const {
    std::string out;
    for (const auto& run : runs) {
        if (run.kind == RichTextRun::Kind::LineBreak)
            out.push_back('\n');
        for (char32_t c : run.text)
            EncodeUtf8(c, out);
    }
    return out;
}

} // namespace Engine
