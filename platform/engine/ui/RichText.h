#pragma once
// The rich-text subset of UI texts, parsed into styled runs:
//   <color=red> <color=#RRGGBB> <color=#RRGGBBAA> </color>   <size=40> <size=80%> </size>
//   <b> <i> <u> (and closers)   <line-height=60> <line-height=120%>   <indent=40> <indent=10%>
//   <font="name"> </font>   <br>   <link="id"> </link>
//   <sprite name="x"> <sprite=3> <sprite="sheet" index=2> <sprite="sheet" name="x">
// A tag the subset does not know stays in the text as written.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

struct RichTextColor {
    float r = 1, g = 1, b = 1, a = 1;
};

// A length given in pixels or as a percentage of a base (font size, rect width).
struct RichTextLength {
    float value = 0;
    bool percent = false;
    float Resolve(float base) const { return percent ? base * value / 100.0f : value; }
};

struct RichTextStyle {
    std::optional<RichTextColor> color; // none: the text's own colour
    std::optional<RichTextLength> size; // none: the text's own size
    bool bold = false;
    bool italic = false;
    bool underline = false;
    std::optional<RichTextLength> lineHeight;
    std::optional<RichTextLength> indent;
    std::string font; // empty: the text's own font
    int link = -1;    // index into RichText::links
};

struct RichTextRun {
    enum class Kind { Text, LineBreak, Sprite };
    Kind kind = Kind::Text;
    std::u32string text;
    RichTextStyle style;
    // Sprites: a sheet name (empty: the default sheet) and an index or a name.
    std::string spriteSheet;
    std::string spriteName;
    int spriteIndex = -1;
};

struct RichText {
    std::vector<RichTextRun> runs;
    std::vector<std::string> links; // link ids in order of appearance

    // With richText false every character is literal text ('\n' still breaks).
    static RichText Parse(std::string_view text, bool richText = true);
    // The text with every recognised tag removed (what the player reads).
    std::string PlainText() const;
};

// Named colours understood by <color=name>.
std::optional<RichTextColor> ParseRichTextColor(std::string_view value);

} // namespace Engine
