/*
 * Turns a string into drawn quads through three cached stages: the parsed rich text, the layout
 * for the current rect size, and the preferred sizes. The stages are filled lazily from const
 * methods, which is why their fields are mutable. Setters that affect measurement call Invalidate,
 * while the caret and gradient only dirty the vertices. Layout coordinates start at the rect's top
 * left and run down, so drawing and link hit tests both flip y against the rect's top edge.
 */
#include "engine/ui/TextLabel.h"

#include "engine/core/Color32.h"
#include "engine/ui/Font.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextAssets.h"
#include "engine/ui/Texture2D.h"

#include <algorithm>

namespace Engine {

// Labels start out ignoring raycasts; one that needs pointer hits must turn them on.
TextLabel::TextLabel() { SetRaycastTarget(false); }

void TextLabel::SetText(std::string text) {
    // Setting the same text every frame costs no parse or layout.
    if (text == mText)
        return;
    mText = std::move(text);
    mParsedValid = false;
    Invalidate();
}

void TextLabel::Invalidate() {
    mLayoutValid = false;
    // Negative marks both cached sizes as unknown; preferredWidth and PreferredHeightAt measure
    // again when next asked.
    mPreferredWidth = -1;
    mPreferredHeightWidth = -1;
    SetVerticesDirty();
    // The preferred size may have changed, so layouts that depend on it must be rebuilt.
    if (RectTransform* rt = rectTransform())
        LayoutRebuilder::MarkLayoutForRebuild(*rt);
}

std::shared_ptr<Font> TextLabel::ResolvedFont() const { return mFont ? mFont : TextAssets::DefaultFont(); }

TextLayoutSettings TextLabel::Settings(float width, float height) const {
    TextLayoutSettings s;
    s.font = ResolvedFont();
    s.fontSize = mFontSize;
    Color c = color();
    s.color = {c.r, c.g, c.b, c.a};
    s.alignment = mAlignment;
    s.wrapping = mWrapping;
    s.overflow = mOverflow;
    s.lineSpacing = mLineSpacing;
    s.width = width;
    s.height = height;
    s.fontLookup = [](const std::string& name) { return TextAssets::FindFont(name); };
    s.spriteLookup = [](const RichTextRun& run) {
        TextLayoutSettings::InlineSprite found;
        auto sheet = TextAssets::FindSpriteSheet(run.spriteSheet);
        if (!sheet)
            return found;
        // A name takes precedence over an index. Either may find nothing, and the layout then
        // leaves the sprite out.
        found.sprite = run.spriteName.empty() ? sheet->At(run.spriteIndex) : sheet->Find(run.spriteName);
        // The guard avoids dividing by a zero height. A 64x32 rect gives an aspect of 2, so the
        // sprite is drawn twice as wide as tall.
        if (found.sprite && found.sprite->rect.height > 0)
            found.aspect = found.sprite->rect.width / found.sprite->rect.height;
        return found;
    };
    return s;
}

// Returns a reference to the cached layout, which a later call may rebuild, so callers should not
// hold it across changes to the label. Comparing the rect's size here catches a resize without any
// call to Invalidate.
const TextLayoutResult& TextLabel::Layout() const {
    if (!mParsedValid) {
        mParsed = RichText::Parse(mText, mRichText);
        mParsedValid = true;
    }
    RectTransform* rt = rectTransform();
    Rect r = rt ? rt->rect() : Rect();
    // Colour is applied when drawing, so a fade never lays the text out again.
    if (!mLayoutValid || r.width != mLayoutWidth || r.height != mLayoutHeight) {
        mLayout = TextLayout::Build(mParsed, Settings(r.width, r.height));
        mLayoutWidth = r.width;
        mLayoutHeight = r.height;
        mLayoutValid = true;
    }
    return mLayout;
}

float TextLabel::preferredWidth() const {
    if (mPreferredWidth >= 0)
        return mPreferredWidth;
    // Called for its side effect of filling mParsed.
    if (!mParsedValid)
        Layout();
    // Measures in a separate build with no width, wrapping or cutting, so the result does not
    // depend on the current rect and mLayout stays untouched.
    TextLayoutSettings s = Settings(0, 0);
    s.wrapping = false;
    s.overflow = TextOverflow::Overflow;
    mPreferredWidth = TextLayout::Build(mParsed, s).contentWidth;
    return mPreferredWidth;
}

float TextLabel::PreferredHeightAt(float width) const {
    // Caches the height for one width only; asking for another width measures again and replaces
    // it.
    if (mPreferredHeightWidth == width)
        return mPreferredHeight;
    if (!mParsedValid)
        Layout();
    TextLayoutSettings s = Settings(width, 0);
    // Cutting is turned off so that the height covers every line.
    s.overflow = TextOverflow::Overflow;
    mPreferredHeight = TextLayout::Build(mParsed, s).contentHeight;
    mPreferredHeightWidth = width;
    return mPreferredHeight;
}

float TextLabel::preferredHeight() const {
    RectTransform* rt = rectTransform();
    // Without a rect the width is 0, which turns wrapping off in the layout.
    return PreferredHeightAt(rt ? rt->rect().width : 0);
}

bool TextLabel::isTextTruncated() const { return Layout().truncated; }

std::string TextLabel::FindLinkAt(Vector2 screen) const {
    const int index = FindLinkIndexAt(screen);
    return index >= 0 ? Layout().links[static_cast<std::size_t>(index)] : std::string();
}

int TextLabel::FindLinkIndexAt(Vector2 screen) const {
    RectTransform* rt = rectTransform();
    if (!rt)
        return -1;
    const TextLayoutResult& layout = Layout();
    Vector2 local = rt->WorldToLocal(screen);
    Rect r = rt->rect();
    // Converts to layout coordinates. With xMin -100 and yMax 50, the local point (-80, 30)
    // becomes (20, 20).
    return layout.LinkIndexAt(local.x - r.xMin(), r.yMax() - local.y);
}

void TextLabel::AppendTo(DrawList& list, float alpha, const ClipRect& clip) {
    RectTransform* rt = rectTransform();
    if (!rt || alpha <= 0.001f)
        return;
    const TextLayoutResult& layout = Layout();
    const Rect r = rt->rect();
    const Matrix4x4 m = rt->LocalToWorld();
    // Layout coordinates run down from the rect's top-left corner.
    auto vertex = [&](float lx, float ly, float u, float v, Color32 c) {
        Vector3 p = m.MultiplyPoint(Vector3(r.xMin() + lx, r.yMax() - ly, 0));
        return UIVertex{p.x, p.y, u, v, c.r, c.g, c.b, c.a};
    };
    const Color base = color();
    // The gradient's corner (u, v) over a glyph of colour `tint`; without one, the tint alone.
    auto shade = [&](Color tint, float u, float v) {
        return Color32::FromColor(mGradient ? tint * mGradient->At(u, v) : tint);
    };
    for (const TextGlyph& g : layout.glyphs) {
        // A glyph with its own colour keeps its red, green and blue, but the label's alpha still
        // scales it, so fades reach tagged text. Tag alpha 0.5, label alpha 0.5 and inherited
        // alpha 1 give 0.25.
        const Color tint = g.ownColor ? Color(g.color.r, g.color.g, g.color.b, g.color.a * base.a * alpha)
                                      : Color(base.r, base.g, base.b, base.a * alpha);
        if (g.sprite) {
            float top = g.baseline - g.ascent;
            DrawCommand& cmd = list.Begin(g.sprite->texture ? g.sprite->texture : Texture2D::White(), clip);
            // Uv(0, 0) is the sprite's bottom left and Uv(1, 1) its top right, so uv0.y belongs to
            // the lower vertices and uv1.y to the upper ones.
            Vector2 uv0 = g.sprite->Uv(0, 0), uv1 = g.sprite->Uv(1, 1);
            // Inline sprites keep their own colours: only the alpha is taken from the label, not
            // its tint or gradient.
            Color32 white = Color32::FromColor(Color(1, 1, 1, alpha * base.a));
            DrawList::AddQuad(cmd, vertex(g.x, top + g.spriteHeight, uv0.x, uv0.y, white),
                              vertex(g.x, top, uv0.x, uv1.y, white),
                              vertex(g.x + g.spriteWidth, top, uv1.x, uv1.y, white),
                              vertex(g.x + g.spriteWidth, top + g.spriteHeight, uv1.x, uv0.y, white));
        } else if (g.codepoint > U' ' && g.font) {
            const GlyphImage& img = g.font->Glyph(g.codepoint, g.size, g.style);
            // Glyphs without an image draw no quad.
            if (img.page && img.width > 0) {
                const float pw = static_cast<float>(img.page->Width()), ph = static_cast<float>(img.page->Height());
                // The image's top offset counts down from the ascent line, not from the baseline.
                float x0 = g.x + img.offsetX, y0 = g.baseline - g.ascent + img.top;
                float x1 = x0 + static_cast<float>(img.width), y1 = y0 + static_cast<float>(img.height);
                float u0 = static_cast<float>(img.x) / pw, v0 = static_cast<float>(img.y) / ph;
                float u1 = static_cast<float>(img.x + img.width) / pw, v1 = static_cast<float>(img.y + img.height) / ph;
                DrawCommand& cmd = list.Begin(img.page, clip);
                DrawList::AddQuad(cmd, vertex(x0, y1, u0, v1, shade(tint, 0, 1)),
                                  vertex(x0, y0, u0, v0, shade(tint, 0, 0)), vertex(x1, y0, u1, v0, shade(tint, 1, 0)),
                                  vertex(x1, y1, u1, v1, shade(tint, 1, 1)));
            }
        }
        // Spaces draw no glyph but still get here, which keeps the underline going between words.
        if (g.underline) {
            // A sixteenth of the size, but at least 1: size 32 gives a thickness of 2, with the
            // line starting 3 below the baseline.
            float thickness = std::max(1.0f, g.size / 16.0f);
            float y = g.baseline + thickness * 1.5f;
            // The line sits under the glyph, so it takes the gradient's bottom edge.
            const Color32 left = shade(tint, 0, 1), right = shade(tint, 1, 1);
            DrawCommand& cmd = list.Begin(Texture2D::White(), clip);
            DrawList::AddQuad(cmd, vertex(g.x, y + thickness, 0, 0, left), vertex(g.x, y, 0, 0, left),
                              vertex(g.x + g.advance, y, 0, 0, right),
                              vertex(g.x + g.advance, y + thickness, 0, 0, right));
        }
    }
    if (mCaret >= 0) {
        // Without any line, as when no font is found, the caret stands at the top left, one font
        // size tall.
        float x = 0, top = 0, height = mFontSize;
        if (!layout.lines.empty()) {
            top = layout.lines.front().top;
            height = layout.lines.front().height;
            x = layout.lines.front().x;
        }
        if (mCaret > 0 && !layout.glyphs.empty()) {
            // An index past the last placed glyph is clamped to it, so caret 9 with 3 glyphs
            // stands after the third.
            const TextGlyph& g = layout.glyphs[static_cast<std::size_t>(
                std::min<int>(mCaret, static_cast<int>(layout.glyphs.size())) - 1)];
            x = g.x + g.advance;
            top = layout.lines[static_cast<std::size_t>(g.line)].top;
            height = layout.lines[static_cast<std::size_t>(g.line)].height;
        }
        Color32 c = Color32::FromColor(base.WithAlpha(base.a * alpha));
        // Widens with the font size but never falls below 2, which holds for sizes up to 28.
        float w = std::max(2.0f, mFontSize / 14.0f);
        DrawCommand& cmd = list.Begin(Texture2D::White(), clip);
        DrawList::AddQuad(cmd, vertex(x, top + height, 0, 0, c), vertex(x, top, 0, 0, c), vertex(x + w, top, 0, 0, c),
                          vertex(x + w, top + height, 0, 0, c));
    }
}

} // namespace Engine
