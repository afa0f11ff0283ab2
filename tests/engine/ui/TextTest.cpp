/*
 * Follows label text from markup to drawn vertices: parsing into styled runs, layout into lines,
 * glyphs and link boxes, and the quads a label appends to a draw list. Most checks read the result
 * of Layout(), whose coordinates start at the top left of the label's rect with y down, while the
 * canvas has y up. Fonts and sprite sheets are looked up through TextAssets, where a test can
 * install a resolver that supplies or refuses a name.
 */
#include "CanvasFixture.h"

#include "engine/core/Color32.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Font.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextAssets.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Texture2D.h"

using namespace Engine;

namespace {

// Tests that load this path need the font installed there; the load is asserted first, so a
// machine without it stops at that line.
constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class TextTest : public EngineUiTest::CanvasFixture {
protected:
    // Puts a label of the given size in the middle of the canvas. Callers may still change
    // overflow, alignment or colour before they ask for the layout.
    TextLabel& Label(const std::string& text, Vector2 size, float fontSize = 40) {
        auto& label = Node("Label", nullptr, size)->AddComponent<TextLabel>();
        label.SetFontSize(fontSize);
        label.SetText(text);
        return label;
    }
};

TEST(RichTextParse, TagsBecomeStyledRunsAndUnknownTagsStayText) {
    RichText rt = RichText::Parse(
        "A<color=#903DC9FF>B</color><size=80%>C</size><b><i><u>D</u></i></b><br><link=\"next\">E</link><x>F");
    std::string plain = rt.PlainText();
    EXPECT_EQ(plain, "ABCD\nE<x>F");
    // The checks below index runs 1 to 3, so a shorter result has to stop the test here. Run 0 is
    // the plain A, and B, C and D each get a run because their styles differ.
    ASSERT_GE(rt.runs.size(), 6u);
    ASSERT_TRUE(rt.runs[1].style.color.has_value());
    EXPECT_NEAR(rt.runs[1].style.color->r, 0x90 / 255.0f, 1e-5f);
    EXPECT_NEAR(rt.runs[1].style.color->a, 1.0f, 1e-5f);
    EXPECT_TRUE(rt.runs[2].style.size->percent);
    EXPECT_TRUE(rt.runs[3].style.bold && rt.runs[3].style.italic && rt.runs[3].style.underline);
    EXPECT_EQ(rt.links, (std::vector<std::string>{"next"}));

    struct SpriteCase {
        const char* tag;
        const char* sheet;
        const char* name;
        // -1 stands for a tag that gives no index, which keeps it apart from index 0, the first
        // sprite of a sheet.
        int index;
    };
    const SpriteCase sprites[] = {
        {"<sprite name=\"heart\">", "", "heart", -1},
        {"<sprite=3>", "", "", 3},
        {"<sprite=\"icons\" index=2>", "icons", "", 2},
        {"<sprite=\"icons\" name=\"coin\">", "icons", "coin", -1},
    };
    for (const auto& c : sprites) {
        RichText s = RichText::Parse(c.tag);
        ASSERT_EQ(s.runs.size(), 1u) << c.tag;
        EXPECT_EQ(s.runs[0].kind, RichTextRun::Kind::Sprite) << c.tag;
        EXPECT_EQ(s.runs[0].spriteSheet, c.sheet) << c.tag;
        EXPECT_EQ(s.runs[0].spriteName, c.name) << c.tag;
        EXPECT_EQ(s.runs[0].spriteIndex, c.index) << c.tag;
    }
    // With the second argument false no tag is interpreted, so the markup comes back letter for
    // letter.
    EXPECT_EQ(RichText::Parse("<b>x</b>", false).PlainText(), "<b>x</b>");
    // A known tag with a value that can't be read is kept as text, just like an unknown tag.
    EXPECT_EQ(RichText::Parse("a <color=nonsense>b").PlainText(), "a <color=nonsense>b");
}

TEST_F(TextTest, WrapsAtTheRectWidthAndReportsPreferredSizes) {
    auto& label = Label("The quick brown fox jumps over the lazy dog", {300, 400});
    const auto& layout = label.Layout();
    ASSERT_GT(layout.lines.size(), 1u);
    for (const auto& line : layout.lines)
        EXPECT_LE(line.width, 300.5f);
    // The preferred width goes past the rect although no wrapped line does, so it is not taken
    // from the wrapped lines. The preferred height is that of the wrapped layout.
    EXPECT_GT(label.preferredWidth(), 300);
    EXPECT_NEAR(label.preferredHeight(), layout.contentHeight, 0.01f);
    // Sizes come from the face's metrics at that size, cached: measuring twice opens nothing new.
    auto font = TextAssets::DefaultFont();
    // Counted after the first label's layout, so the face for size 40 is already open and two more
    // labels at that size must not add one.
    std::size_t faces = font->OpenFaceCount();
    Label("again", {300, 100});
    Label("again", {300, 100}).Layout();
    EXPECT_EQ(font->OpenFaceCount(), faces);
}

TEST_F(TextTest, ExplicitBreaksSizesAndLineHeightShapeTheLines) {
    // Both the br tag and a newline character end a line, which gives three lines. The line-height
    // tag comes after the second break, so it only touches the last line.
    auto& label = Label("one<br>two<size=200%>big</size>\n<line-height=100>three", {1000, 1000});
    const auto& lines = label.Layout().lines;
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_GT(lines[1].height, lines[0].height * 1.5f); // the doubled size makes its line taller
    EXPECT_NEAR(lines[2].height, 100, 0.01f);
}

TEST_F(TextTest, OverflowModesTruncateOrEndInAnEllipsis) {
    const std::string text = "alpha beta gamma delta epsilon zeta eta theta iota kappa lambda mu";
    auto& overflow = Label(text, {250, 100});
    auto& truncate = Label(text, {250, 100});
    truncate.SetOverflow(TextOverflow::Truncate);
    auto& ellipsis = Label(text, {250, 100});
    ellipsis.SetOverflow(TextOverflow::Ellipsis);
    // The text needs more than the 100 units of height at this width. Without a mode set, the
    // layout keeps what runs past the rect and does not count it as truncated.
    EXPECT_GT(overflow.Layout().contentHeight, 100);
    EXPECT_FALSE(overflow.isTextTruncated());
    // Asked before this label's Layout() is called, so the answer must not depend on the caller
    // laying it out first.
    EXPECT_TRUE(truncate.isTextTruncated());
    float lineHeight = truncate.Layout().lines.front().height;
    EXPECT_LE(static_cast<float>(truncate.Layout().lines.size()) * lineHeight, 100.5f);
    ASSERT_FALSE(ellipsis.Layout().glyphs.empty());
    // The ellipsis is a glyph of the layout itself and must be the last one. Its line still has to
    // fit in the width, so text has to give way to it.
    EXPECT_EQ(ellipsis.Layout().glyphs.back().codepoint, U'\u2026');
    EXPECT_LE(ellipsis.Layout().lines.back().width, 250.5f);
}

TEST_F(TextTest, AlignmentPlacesLinesInsideTheRect) {
    auto& centre = Label("hi", {600, 200});
    centre.SetAlignment(TextAlignment::Center);
    const auto& line = centre.Layout().lines.front();
    // The middle of the line falls on the middle of the 600 x 200 rect, in both directions: 300
    // across and 100 down.
    EXPECT_NEAR(line.x + line.width / 2, 300, 0.5f);
    EXPECT_NEAR(line.top + line.height / 2, 100, 0.5f);
    auto& right = Label("hi", {600, 200});
    right.SetAlignment(TextAlignment::BottomRight);
    EXPECT_NEAR(right.Layout().lines.front().x + right.Layout().lines.front().width, 600, 0.5f);
    // Long enough to wrap at 300, so that the first line is not also the last, which justifying
    // leaves short.
    auto& justified = Label("aa bb cc dd ee ff gg hh ii jj kk ll mm nn", {300, 400});
    justified.SetAlignment(TextAlignment::Justified);
    const auto& first = justified.Layout().lines.front();
    EXPECT_NEAR(first.width, 300, 0.5f); // every line but the last fills the width
}

TEST_F(TextTest, LinkHitTestFindsTheIdUnderAPoint) {
    auto& label = Label("Read <link=\"terms\">the terms</link> now", {1000, 100});
    const auto& layout = label.Layout();
    ASSERT_EQ(layout.linkBoxes.size(), 1u);
    const auto& box = layout.linkBoxes.front();
    // The label's rect spans x 40..1040 and y 910..1010 in the canvas.
    Vector2 inside{40 + box.x + box.width / 2, 1010 - box.y - box.height / 2};
    EXPECT_EQ(label.FindLinkAt(inside), "terms");
    // A point inside the label but outside the link's box gives an empty id, not an error.
    EXPECT_EQ(label.FindLinkAt({42, 1000}), "");
}

TEST_F(TextTest, InlineSpritesComeFromNamedSheetsOrTheResolver) {
    auto sheet = std::make_shared<SpriteSheet>();
    sheet->name = "icons";
    // Twice as wide as high, so the inline sprite must keep a 2 to 1 shape whatever height the
    // line gives it.
    auto coin = Sprite::Create(Texture2D::Create(64, 32));
    coin->name = "coin";
    sheet->sprites = {coin};
    int asked = 0;
    TextAssets::SetSpriteSheetResolver([&](const std::string& name) -> std::shared_ptr<SpriteSheet> {
        ++asked;
        return name == "icons" ? sheet : nullptr;
    });
    auto& label = Label("<sprite=\"icons\" name=\"coin\">x<sprite=\"missing\" index=0>", {800, 100});
    const auto& glyphs = label.Layout().glyphs;
    ASSERT_EQ(glyphs.size(), 2u); // the missing sheet's sprite is left out
    EXPECT_EQ(glyphs[0].sprite, coin);
    EXPECT_NEAR(glyphs[0].spriteWidth, glyphs[0].spriteHeight * 2, 0.01f);
    // Finds the coin by its place in the sheet. The label is new but the sheet is known, so the
    // count stays at one call for icons and one for missing.
    Label("<sprite=\"icons\" index=0>", {800, 100}).Layout();
    EXPECT_EQ(asked, 2); // each sheet is resolved once, misses included
}

TEST_F(TextTest, UnknownFontsFallBackThroughTheResolver) {
    auto dejavu = Font::LoadFromFile(kFont);
    ASSERT_TRUE(dejavu);
    // A null answer means the name is unknown; the label then uses the default font and still lays
    // out the glyph.
    TextAssets::SetFontResolver([&](const std::string& name) { return name == "Fancy" ? dejavu : nullptr; });
    auto& label = Label("a<font=\"Fancy\">b</font><font=\"Nope\">c</font>", {800, 100});
    const auto& glyphs = label.Layout().glyphs;
    ASSERT_EQ(glyphs.size(), 3u);
    EXPECT_EQ(glyphs[1].font, dejavu);
    EXPECT_EQ(glyphs[2].font, TextAssets::DefaultFont());
    EXPECT_EQ(Font::LoadFromFile("/nonexistent.ttf"), nullptr);
}

// Each glyph quad's corners take the gradient's corners times the glyph's own colour (the
// label's, or a <color> tag's) and the draw alpha; an underline takes the bottom edge.
TEST_F(TextTest, AGradientShadesEveryGlyphCornerOverItsColour) {
    auto& label = Label("A<color=#FF000080>B</color><u>C</u>", {800, 100});
    label.SetColor(Color(0.5f, 1, 1, 1));
    // Draws the label afresh and flattens its vertices in draw order, so the comparison does not
    // depend on how the quads are split into commands.
    auto corners = [&](float alpha) {
        DrawList list;
        label.AppendTo(list, alpha, ClipRect{});
        std::vector<Color32> out; // bl, tl, tr, br of each quad
        for (const auto& command : list.commands)
            for (const auto& v : command.vertices)
                out.push_back({v.r, v.g, v.b, v.a});
        return out;
    };
    auto quad = [](Color32 bl, Color32 tl, Color32 tr, Color32 br) { return std::vector<Color32>{bl, tl, tr, br}; };
    auto flat = [&](Color c) {
        Color32 v = Color32::FromColor(c);
        return quad(v, v, v, v);
    };
    auto join = [](std::initializer_list<std::vector<Color32>> parts) {
        std::vector<Color32> all;
        for (const auto& p : parts)
            all.insert(all.end(), p.begin(), p.end());
        return all;
    };
    // The tag's colour replaces the label's and is not multiplied by it: red stays 1 where the
    // label's own red would halve it.
    const Color plain(0.5f, 1, 1, 1), tag(1, 0, 0, 128 / 255.0f);
    // A, B, C and C's underline.
    EXPECT_EQ(corners(1), join({flat(plain), flat(tag), flat(plain), flat(plain)}));

    const Color top(1, 0, 0, 1), bottom(0, 0, 1, 0.5f);
    label.SetColorGradient(TextGradient::Vertical(top, bottom));
    // The draw alpha goes into the tint before the gradient is applied. The plain colour at 0.5
    // gives (0.5, 0, 0, 0.5) at the top corners and (0, 0, 1, 0.25) at the bottom, and the
    // underline is that bottom colour throughout.
    auto vertical = [&](Color tint, float alpha) {
        tint.a *= alpha;
        Color32 t = Color32::FromColor(tint * top), b = Color32::FromColor(tint * bottom);
        return quad(b, t, t, b);
    };
    EXPECT_EQ(corners(0.5f),
              join({vertical(plain, 0.5f), vertical(tag, 0.5f), vertical(plain, 0.5f), flat(Color(0, 0, 1, 0.25f))}));

    const Color left(0, 1, 0, 1), right(1, 1, 0, 1);
    label.SetColorGradient(TextGradient::Horizontal(left, right));
    Color32 l = Color32::FromColor(plain * left), r = Color32::FromColor(plain * right);
    const auto shown = corners(1);
    // Four quads of four vertices; the slices below need that many. The last one is the underline,
    // which still runs from left to right because the two ends of the bottom edge differ.
    ASSERT_EQ(shown.size(), 16u);
    EXPECT_EQ(std::vector<Color32>(shown.begin(), shown.begin() + 4), quad(l, l, r, r));
    EXPECT_EQ(std::vector<Color32>(shown.begin() + 12, shown.end()), quad(l, l, r, r));

    label.ClearColorGradient();
    EXPECT_FALSE(label.colorGradient());
    EXPECT_EQ(corners(1), join({flat(plain), flat(tag), flat(plain), flat(plain)}));
}

} // namespace
