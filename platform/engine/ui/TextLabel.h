#pragma once
// A UI text with the rich-text subset (see RichText.h), wrapped and aligned in its
// rect. Measured with the font library in every mode, so sizes, line breaks and
// link hit tests are the same headless and on screen.

#include "engine/ui/Graphic.h"
#include "engine/ui/TextGradient.h"
#include "engine/ui/TextLayout.h"

#include <optional>
#include <string>

namespace Engine {

class Font;

class TextLabel : public Cloneable<TextLabel, Graphic> {
public:
    TextLabel();

    const std::string& text() const { return mText; }
    void SetText(std::string text);
    // None: TextAssets::DefaultFont().
    const std::shared_ptr<Font>& font() const { return mFont; }
    void SetFont(std::shared_ptr<Font> font) {
        mFont = std::move(font);
        Invalidate();
    }
    float fontSize() const { return mFontSize; }
    void SetFontSize(float size) {
        mFontSize = size;
        Invalidate();
    }
    TextAlignment alignment() const { return mAlignment; }
    void SetAlignment(TextAlignment a) {
        mAlignment = a;
        Invalidate();
    }
    bool wrapping() const { return mWrapping; }
    void SetWrapping(bool on) {
        mWrapping = on;
        Invalidate();
    }
    TextOverflow overflow() const { return mOverflow; }
    void SetOverflow(TextOverflow o) {
        mOverflow = o;
        Invalidate();
    }
    float lineSpacing() const { return mLineSpacing; }
    void SetLineSpacing(float s) {
        mLineSpacing = s;
        Invalidate();
    }
    // An input field's caret before the character at this index; -1 hides it.
    void SetCaret(int index) {
        mCaret = index;
        SetVerticesDirty();
    }
    // Laid over each glyph and multiplied with its colour; cleared, the plain colour alone.
    const std::optional<TextGradient>& colorGradient() const { return mGradient; }
    void SetColorGradient(const TextGradient& gradient) {
        mGradient = gradient;
        SetVerticesDirty();
    }
    void ClearColorGradient() {
        mGradient.reset();
        SetVerticesDirty();
    }
    bool richText() const { return mRichText; }
    void SetRichText(bool on) {
        mRichText = on;
        Invalidate();
    }

    // Width without wrapping; height wrapped at the current width.
    float preferredWidth() const override;
    float preferredHeight() const override;
    // The height the text needs when wrapped at `width`.
    float PreferredHeightAt(float width) const;
    bool isTextTruncated() const;
    // The link id at a screen point, or empty.
    std::string FindLinkAt(Vector2 screen) const;
    // Its index among the text's links, or -1.
    int FindLinkIndexAt(Vector2 screen) const;
    const TextLayoutResult& Layout() const;

    void AppendTo(DrawList& list, float alpha, const ClipRect& clip) override;

private:
    void Invalidate();
    TextLayoutSettings Settings(float width, float height) const;
    std::shared_ptr<Font> ResolvedFont() const;

    std::string mText;
    std::shared_ptr<Font> mFont;
    float mFontSize = 36;
    TextAlignment mAlignment = TextAlignment::TopLeft;
    bool mWrapping = true;
    TextOverflow mOverflow = TextOverflow::Overflow;
    float mLineSpacing = 1;
    bool mRichText = true;
    int mCaret = -1;
    std::optional<TextGradient> mGradient;

    mutable bool mParsedValid = false;
    mutable RichText mParsed;
    mutable bool mLayoutValid = false;
    mutable float mLayoutWidth = -1, mLayoutHeight = -1;
    mutable TextLayoutResult mLayout;
    mutable float mPreferredWidth = -1;
    mutable float mPreferredHeightWidth = -1;
    mutable float mPreferredHeight = 0;
};

} // namespace Engine
