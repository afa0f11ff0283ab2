/*
 * Lays styled runs out as positioned glyphs in one pass of numbered steps, each relying on the one
 * before. Runs become a flat list of items with advances, which are grouped into line spans by
 * index. Spans then get heights, are cut to the available height, may be shortened for an
 * ellipsis, and are placed. Link boxes come last, since they need final positions. Coordinates run
 * right and down, and a width or height of 0 means no limit in that direction.
 */
#include "engine/ui/TextLayout.h"

#include "engine/ui/Font.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

constexpr char32_t kEllipsis = U'\u2026';

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == U'\u3000'; }

// Scripts written without spaces may break between any two characters.
bool BreaksAnywhere(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF);
}

// One character, sprite or line break, with the measurements that line building needs but the
// finished glyph does not carry.
struct Item {
    TextGlyph glyph;
    bool lineBreak = false;
    float naturalLineHeight = 0;
    float descent = 0;
    float lineHeightOverride = -1;
    float indent = 0;
};

struct Horizontal {
    int align;    // 0 left, 1 centre, 2 right, 3 justified
    int vertical; // 0 top, 1 middle, 2 bottom
};

// Relies on the enum running in rows of four, with the horizontal choice changing fastest. Value 6
// gives 6 % 4 = 2 (right) and 6 / 4 = 1 (middle).
Horizontal Split(TextAlignment a) {
    int index = static_cast<int>(a);
    return {index % 4, index / 4};
}

} // namespace

int TextLayoutResult::LinkIndexAt(float x, float y) const {
    // Box edges are inclusive and the first match wins, so a point on the shared edge of two boxes
    // belongs to the earlier one.
    for (const auto& box : linkBoxes)
        if (x >= box.x && x <= box.x + box.width && y >= box.y && y <= box.y + box.height)
            return box.link >= 0 && box.link < static_cast<int>(links.size()) ? box.link : -1;
    return -1;
}

std::string TextLayoutResult::LinkAt(float x, float y) const {
    const int index = LinkIndexAt(x, y);
    return index >= 0 ? links[static_cast<std::size_t>(index)] : std::string();
}

TextLayoutResult TextLayout::Build(const RichText& text, const TextLayoutSettings& settings) {
    TextLayoutResult result;
    result.links = text.links;
    // Without a font nothing can be measured: the result has its links but no lines or glyphs.
    if (!settings.font)
        return result;

    // 1. Styled items with their advances.
    std::vector<Item> items;
    const float baseSize = settings.fontSize;
    // Kept for lines that have no items of their own to take a height from.
    FontMetrics baseMetrics = settings.font->Metrics(baseSize);
    for (const auto& run : text.runs) {
        std::shared_ptr<Font> font = settings.font;
        if (!run.style.font.empty() && settings.fontLookup)
            if (auto named = settings.fontLookup(run.style.font))
                font = named;
        float size = run.style.size ? run.style.size->Resolve(baseSize) : baseSize;
        // A size tag that resolves to zero or less falls back to the label's size.
        if (size <= 0)
            size = baseSize;
        int style = (run.style.bold ? FontStyleBold : 0) | (run.style.italic ? FontStyleItalic : 0);
        FontMetrics metrics = font->Metrics(size, style);
        RichTextColor color = run.style.color.value_or(settings.color);
        Item base;
        base.glyph.font = font;
        base.glyph.size = size;
        base.glyph.style = style;
        base.glyph.ascent = metrics.ascent;
        base.glyph.color = color;
        base.glyph.ownColor = run.style.color.has_value();
        base.glyph.underline = run.style.underline;
        base.glyph.link = run.style.link;
        base.naturalLineHeight = metrics.lineHeight;
        base.descent = metrics.descent;
        if (run.style.lineHeight)
            base.lineHeightOverride = run.style.lineHeight->Resolve(metrics.lineHeight);
        if (run.style.indent)
            base.indent = run.style.indent->Resolve(settings.width);
        // A break carries its run's style, so an otherwise empty line is as tall as the text size
        // in force there.
        if (run.kind == RichTextRun::Kind::LineBreak) {
            Item br = base;
            br.lineBreak = true;
            items.push_back(std::move(br));
        } else if (run.kind == RichTextRun::Kind::Sprite) {
            if (!settings.spriteLookup)
                continue;
            auto found = settings.spriteLookup(run);
            if (!found.sprite)
                continue;
            Item sprite = base;
            sprite.glyph.sprite = found.sprite;
            // Sprites fill the font's full height from ascent to descent. With 28 + 8 = 36 and an
            // aspect of 2, the sprite is 72 wide.
            sprite.glyph.spriteHeight = metrics.ascent + metrics.descent;
            sprite.glyph.spriteWidth = sprite.glyph.spriteHeight * (found.aspect > 0 ? found.aspect : 1);
            sprite.glyph.advance = sprite.glyph.spriteWidth;
            items.push_back(std::move(sprite));
        } else {
            // Starts anew with each run, so no kerning is applied across a change of style or
            // font.
            char32_t previous = 0;
            for (char32_t c : run.text) {
                Item ch = base;
                ch.glyph.codepoint = c;
                ch.glyph.advance = font->Advance(c, size, style);
                // Kerning goes into the previous glyph's advance, so wrapping and alignment sums
                // include it without further work.
                if (previous && !items.empty())
                    items.back().glyph.advance += font->Kerning(previous, c, size, style);
                previous = c;
                items.push_back(std::move(ch));
            }
        }
    }

    // 2. Lines.
    struct LineSpan {
        int begin = 0, end = 0; // items [begin, end), trailing spaces excluded by `inkEnd`
        int inkEnd = 0;
        bool endsParagraph = false;
        float indent = 0;
    };
    std::vector<LineSpan> spans;
    const bool wrap = settings.wrapping && settings.width > 0;
    {
        LineSpan line;
        float width = 0;
        int lastBreak = -1; // first item of the next line when breaking at the last opportunity
        // Closes the current line at `end` and opens the next at `next`. Resetting width and
        // lastBreak here is what lets the loop carry on or step back without stale sums.
        auto finish = [&](int end, int next, bool paragraph) {
            line.end = end;
            int ink = end;
            // Trailing spaces stay in the span but not in its ink, so they neither shift centred
            // or right-aligned text nor get placed as glyphs.
            while (ink > line.begin && IsSpace(items[static_cast<std::size_t>(ink - 1)].glyph.codepoint) &&
                   !items[static_cast<std::size_t>(ink - 1)].glyph.sprite)
                --ink;
            line.inkEnd = ink;
            line.endsParagraph = paragraph;
            spans.push_back(line);
            line = LineSpan{};
            line.begin = next;
            width = 0;
            lastBreak = -1;
        };
        int i = 0;
        const int count = static_cast<int>(items.size());
        while (i < count) {
            Item& item = items[static_cast<std::size_t>(i)];
            // A line takes its indent from its first item; an indent that changes midway applies
            // from the next line on.
            if (i == line.begin)
                line.indent = item.indent;
            if (item.lineBreak) {
                finish(i, i + 1, true);
                // Puts the break item back into the span so that step 3 counts its height. The ink
                // end was already set without it.
                spans.back().end = i + 1;
                ++i;
                continue;
            }
            const bool space = IsSpace(item.glyph.codepoint) && !item.glyph.sprite;
            const float available = settings.width - line.indent;
            // Spaces may hang past the edge and never start a wrap. Requiring i > line.begin
            // leaves at least one item on each line, so a very narrow width cannot loop forever.
            // The 0.01 absorbs rounding error.
            if (wrap && !space && i > line.begin && width + item.glyph.advance > available + 0.01f) {
                if (BreaksAnywhere(item.glyph.codepoint) || lastBreak <= line.begin) {
                    // no earlier opportunity: break right here (a word longer than the line)
                    finish(i, i, false);
                    continue;
                }
                // Steps back to the start of the word that did not fit. With advances of 10 and 50
                // available, "aaa bbb" overflows at index 5, lastBreak is 4, and the new line
                // starts again from index 4.
                int next = lastBreak;
                finish(next, next, false);
                i = next;
                continue;
            }
            width += item.glyph.advance;
            if (space)
                lastBreak = i + 1;
            else if (BreaksAnywhere(item.glyph.codepoint))
                lastBreak = i + 1;
            if (i + 1 < count && BreaksAnywhere(items[static_cast<std::size_t>(i + 1)].glyph.codepoint))
                lastBreak = i + 1;
            ++i;
        }
        finish(count, count, true);
        // A text ending in a line break shows the empty line after it; a text without
        // items still has one (empty) line so that its height is one line.
    }

    // 3. Vertical metrics per line.
    struct LineMetrics {
        float ascent, descent, height;
    };
    std::vector<LineMetrics> metrics;
    metrics.reserve(spans.size());
    float y = 0;
    for (const auto& span : spans) {
        float ascent = 0, descent = 0, natural = 0, override = -1;
        for (int k = span.begin; k < span.end; ++k) {
            const Item& item = items[static_cast<std::size_t>(k)];
            ascent = std::max(ascent, item.glyph.ascent);
            descent = std::max(descent, item.descent);
            natural = std::max(natural, item.naturalLineHeight);
            if (item.lineHeightOverride >= 0)
                override = std::max(override, item.lineHeightOverride);
        }
        // An empty last line, or a text without items, gets the base font's metrics so that it
        // still has height.
        if (span.begin == span.end || natural <= 0) {
            ascent = baseMetrics.ascent;
            descent = baseMetrics.descent;
            natural = baseMetrics.lineHeight;
        }
        // A line-height tag replaces the natural height even when it is smaller; among several on
        // one line the largest wins. Line spacing scales either.
        float height = (override >= 0 ? override : natural) * settings.lineSpacing;
        metrics.push_back({ascent, descent, height});
        y += height;
    }
    // Summed before any line is dropped, so it reports the height the whole text needs.
    result.contentHeight = y;

    // 4. Vertical overflow.
    std::size_t kept = spans.size();
    if (settings.overflow != TextOverflow::Overflow && settings.height > 0) {
        float bottom = 0;
        kept = 0;
        for (const auto& m : metrics) {
            // Only whole lines are kept, with half a unit of tolerance. At height 100 with lines
            // of 40, the third would reach 120, so two stay and the text counts as truncated.
            if (bottom + m.height > settings.height + 0.5f)
                break;
            bottom += m.height;
            ++kept;
        }
        if (kept < spans.size())
            result.truncated = true;
    }

    auto lineWidth = [&](const LineSpan& span) {
        float w = 0;
        for (int k = span.begin; k < span.inkEnd; ++k)
            w += items[static_cast<std::size_t>(k)].glyph.advance;
        return w;
    };

    // 5. Ellipsis: the last kept line is cut until "…" fits.
    std::vector<Item> ellipsisItems(kept, Item{});
    std::vector<bool> hasEllipsis(kept, false);
    if (settings.overflow == TextOverflow::Ellipsis && settings.width > 0) {
        for (std::size_t li = 0; li < kept; ++li) {
            LineSpan& span = spans[li];
            bool lastKept = li + 1 == kept && result.truncated;
            // A line can also be too wide by itself, for instance with wrapping off, so each kept
            // line is checked and not just the last.
            bool tooWide = lineWidth(span) > settings.width - span.indent + 0.01f;
            if (!lastKept && !tooWide)
                continue;
            // The dots copy the last visible item's font, size, colour and link. An empty line
            // takes the item at its start, and is skipped when there is none.
            int styleFrom = span.inkEnd > span.begin ? span.inkEnd - 1 : span.begin;
            if (styleFrom >= static_cast<int>(items.size()))
                continue;
            Item dots = items[static_cast<std::size_t>(styleFrom)];
            dots.lineBreak = false;
            dots.glyph.sprite.reset();
            dots.glyph.codepoint = kEllipsis;
            dots.glyph.advance = dots.glyph.font->Advance(kEllipsis, dots.glyph.size, dots.glyph.style);
            // Makes room for the dots: 12 glyphs of 10 in a width of 100, with dots of 10, are cut
            // to 9, which fills exactly 100.
            while (span.inkEnd > span.begin &&
                   lineWidth(span) + dots.glyph.advance > settings.width - span.indent + 0.01f)
                --span.inkEnd;
            // Drops spaces left at the cut, so the dots follow directly after the last word.
            while (span.inkEnd > span.begin &&
                   IsSpace(items[static_cast<std::size_t>(span.inkEnd - 1)].glyph.codepoint))
                --span.inkEnd;
            ellipsisItems[li] = std::move(dots);
            hasEllipsis[li] = true;
            result.truncated = true;
        }
    }

    // 6. Placement.
    const Horizontal align = Split(settings.alignment);
    float keptHeight = 0;
    for (std::size_t li = 0; li < kept; ++li)
        keptHeight += metrics[li].height;
    float top = 0;
    if (settings.height > 0) {
        // The offset goes negative when the text is taller than the rect: 120 in 100 starts at -10
        // when centred, overflowing equally at both ends.
        if (align.vertical == 1)
            top = (settings.height - keptHeight) * 0.5f;
        else if (align.vertical == 2)
            top = settings.height - keptHeight;
    }
    // Covers every span, including lines dropped for height.
    for (const auto& span : spans)
        result.contentWidth = std::max(result.contentWidth, lineWidth(span) + span.indent);

    for (std::size_t li = 0; li < kept; ++li) {
        const LineSpan& span = spans[li];
        const LineMetrics& m = metrics[li];
        TextLine line;
        line.top = top;
        line.height = m.height;
        float natural = m.ascent + m.descent;
        // Extra line height is split evenly above and below the text: ascent 28, descent 8 and
        // height 44 put the baseline at 28 + 4 = 32 below the top.
        line.baseline = top + m.ascent + std::max(0.0f, m.height - natural) * 0.5f;
        // In a line shorter than its text the baseline moves up in proportion: height 18 for a
        // natural 36 gives 28 * 0.5 = 14.
        if (m.height < natural)
            line.baseline = top + m.ascent * (m.height / natural);
        float width = lineWidth(span) + (hasEllipsis[li] ? ellipsisItems[li].glyph.advance : 0);
        line.width = width;
        float available = settings.width - span.indent;
        float gap = 0;
        int spaces = 0;
        // Justifying skips the last line of a paragraph and lines ending in dots, which stay
        // left-aligned.
        if (align.align == 3 && !span.endsParagraph && !hasEllipsis[li]) {
            for (int k = span.begin; k < span.inkEnd; ++k)
                if (IsSpace(items[static_cast<std::size_t>(k)].glyph.codepoint))
                    ++spaces;
            // Shares the leftover width among the inner spaces: 100 available, 80 used and 4
            // spaces add 5 to each.
            if (spaces > 0 && available > width)
                gap = (available - width) / static_cast<float>(spaces);
        }
        float x = span.indent;
        if (align.align == 1)
            x += (available - width) * 0.5f;
        else if (align.align == 2)
            x += available - width;
        line.x = x;
        line.firstGlyph = static_cast<int>(result.glyphs.size());
        // Appends one glyph at the running x, which it shares with the enclosing loop. Items must
        // therefore be placed in reading order, with the dots last.
        auto place = [&](const Item& item) {
            TextGlyph g = item.glyph;
            g.x = x;
            g.baseline = line.baseline;
            g.line = static_cast<int>(li);
            x += g.advance;
            if (gap > 0 && IsSpace(g.codepoint))
                x += gap;
            result.glyphs.push_back(std::move(g));
        };
        for (int k = span.begin; k < span.inkEnd; ++k)
            if (!items[static_cast<std::size_t>(k)].lineBreak)
                place(items[static_cast<std::size_t>(k)]);
        if (hasEllipsis[li])
            place(ellipsisItems[li]);
        line.glyphCount = static_cast<int>(result.glyphs.size()) - line.firstGlyph;
        if (gap > 0)
            line.width = available;
        result.lines.push_back(line);
        top += m.height;
    }

    // 7. Link boxes: one per run of same-link glyphs on a line.
    for (const auto& line : result.lines) {
        TextLinkBox box;
        for (int k = line.firstGlyph; k < line.firstGlyph + line.glyphCount; ++k) {
            const TextGlyph& g = result.glyphs[static_cast<std::size_t>(k)];
            if (g.link >= 0 && g.link == box.link) {
                // Measured from glyph positions, so justified gaps inside the link belong to the
                // box as well.
                box.width = g.x + g.advance - box.x;
                continue;
            }
            if (box.link >= 0)
                result.linkBoxes.push_back(box);
            box = TextLinkBox{};
            if (g.link >= 0) {
                box.link = g.link;
                box.x = g.x;
                box.y = line.top;
                box.width = g.advance;
                box.height = line.height;
            }
        }
        // The loop stores a box only when the link changes, so one reaching the line's end is
        // stored here. A link wrapped over two lines thus gets two boxes with the same index.
        if (box.link >= 0)
            result.linkBoxes.push_back(box);
    }
    return result;
}

} // namespace Engine
