#pragma once
// Lays rich text out inside a rectangle: wrapping, alignment, overflow, line
// heights, indents, inline sprites and link boxes. Pure measuring: the same result
// headless and with a display. Coordinates: x right, y down from the rectangle's top.

#include "engine/ui/RichText.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class Font;
class Sprite;

enum class TextAlignment {
    TopLeft,
    Top,
    TopRight,
    TopJustified,
    Left,
    Center,
    Right,
    Justified,
    BottomLeft,
    Bottom,
    BottomRight,
    BottomJustified,
};

enum class TextOverflow {
    Overflow, // lines that do not fit are still laid out and drawn outside the rectangle
    Truncate, // lines that do not fit vertically are dropped
    Ellipsis, // like Truncate, and the last kept line ends in "…"
};

struct TextLayoutSettings {
    std::shared_ptr<Font> font;
    float fontSize = 36;
    RichTextColor color;
    TextAlignment alignment = TextAlignment::TopLeft;
    bool wrapping = true;
    TextOverflow overflow = TextOverflow::Overflow;
    float lineSpacing = 1.0f; // multiplier of each line's natural height
    float width = 0;          // of the rectangle; wrapping needs a positive width
    float height = 0;
    // Finds a font named by <font="...">; none keeps the text's own font.
    std::function<std::shared_ptr<Font>(const std::string&)> fontLookup;
    // Finds an inline sprite and its width / height; none leaves the tag out.
    struct InlineSprite {
        std::shared_ptr<Sprite> sprite;
        float aspect = 1;
    };
    std::function<InlineSprite(const RichTextRun&)> spriteLookup;
};

struct TextGlyph {
    char32_t codepoint = 0;
    std::shared_ptr<Font> font;
    std::shared_ptr<Sprite> sprite; // inline sprite instead of a character
    float size = 0;
    int style = 0;      // FontStyle bits
    float x = 0;        // pen position
    float baseline = 0; // y of the baseline
    float ascent = 0;
    float advance = 0;
    float spriteWidth = 0, spriteHeight = 0;
    RichTextColor color;
    bool ownColor = false; // from a <color> tag; otherwise the text's colour when drawn
    bool underline = false;
    int link = -1;
    int line = 0;
};

struct TextLine {
    float top = 0;
    float height = 0;
    float baseline = 0;
    float width = 0; // ink advance, without indent
    float x = 0;     // left edge after alignment
    int firstGlyph = 0;
    int glyphCount = 0;
};

struct TextLinkBox {
    int link = -1;
    float x = 0, y = 0, width = 0, height = 0;
};

struct TextLayoutResult {
    std::vector<TextGlyph> glyphs;
    std::vector<TextLine> lines;
    std::vector<TextLinkBox> linkBoxes;
    std::vector<std::string> links;
    float contentWidth = 0;  // widest line
    float contentHeight = 0; // all lines, before truncation
    bool truncated = false;

    // The link id at a point (same coordinates as the layout), or empty.
    std::string LinkAt(float x, float y) const;
    // Its index in `links`, or -1.
    int LinkIndexAt(float x, float y) const;
};

class TextLayout {
public:
    static TextLayoutResult Build(const RichText& text, const TextLayoutSettings& settings);
};

} // namespace Engine
