/*
 * Works out the normalized scroll position that brings an element to the top, bottom or centre of
 * the viewport, or just into view. ScrollItem turns the current position into a distance already
 * scrolled and passes it to GetOffsetToDest, which finds the element's edges through
 * AdjustPositionToPivot; the offset that comes back is divided by the room left to scroll. Nothing
 * here moves the view: the caller applies the result.
 */
#include "ui/ScrollRectHelpers.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace Talvorin::ScrollRectHelpers {

using Engine::Vector2;

// A pivot is a fraction of the size, so the position shifts by size times the pivot difference: a
// height of 40 with its middle at y -100 has its top (pivot y 1) at -80 and its bottom at -120.
Vector2 AdjustPositionToPivot(Vector2 pos, Vector2 size, Vector2 oldPivot, Vector2 newPivot) {
    Vector2 d{newPivot.x - oldPivot.x, newPivot.y - oldPivot.y};
    if (d.x * d.x + d.y * d.y < 1e-10f) {
        return pos;
    }
    return {pos.x + size.x * d.x, pos.y + size.y * d.y};
}

// Shared edges still count as contained.
bool FullyContainedIn(const Engine::Rect& a, const Engine::Rect& b) {
    return !(a.yMax() > b.yMax() || a.yMin() < b.yMin() || a.xMax() > b.xMax() || a.xMin() < b.xMin());
}

Vector2 GetOffsetToDest(const Engine::RectTransform& item, ScrollDestination dest, const Engine::RectTransform& content,
                        const Engine::Rect& viewPortRect, Vector2 scrollOffset) {
    Vector2 c = content.anchoredPosition();
    Vector2 v = viewPortRect.size();
    Vector2 pos = item.anchoredPosition();
    Vector2 size = item.sizeDelta();
    Vector2 top = AdjustPositionToPivot(pos, size, item.pivot(), {0, 1});
    Vector2 centre = AdjustPositionToPivot(pos, size, item.pivot(), {0, 0.5f});
    Vector2 bottom = AdjustPositionToPivot(pos, size, item.pivot(), {0, 0});
    Vector2 toTop{top.x - c.x, -top.y - c.y};
    Vector2 toBottom{bottom.x - (c.x + v.x), -bottom.y - (c.y + v.y)};
    Vector2 toCentre{centre.x - (c.x + v.x * 0.5f), -centre.y - (c.y + v.y * 0.5f)};
    switch (dest) {
    case ScrollDestination::ScrollToTop: return toTop;
    case ScrollDestination::ScrollToBottom: return toBottom;
    case ScrollDestination::ScrollToCenter: return toCentre;
    case ScrollDestination::ScrollIntoView: break;
    }
    Engine::Rect placed({toTop.x - scrollOffset.x, toTop.y - scrollOffset.y}, size);
    if (FullyContainedIn(placed, Engine::Rect({0, 0}, v))) {
        return {};
    }
    // Squared lengths order the same way as the lengths, so no root is needed; a tie goes to the
    // bottom.
    float topLen = toTop.x * toTop.x + toTop.y * toTop.y;
    float bottomLen = toBottom.x * toBottom.x + toBottom.y * toBottom.y;
    return topLen < bottomLen ? toTop : toBottom;
}

Vector2 ScrollItem(const Engine::ScrollRect& scrollRect, const Engine::RectTransform& item, ScrollDestination dest) {
    const Engine::RectTransform* content = scrollRect.content.Get();
    const Engine::RectTransform* view =
        scrollRect.viewport ? scrollRect.viewport.Get() : scrollRect.gameObject().GetComponent<Engine::RectTransform>();
    Vector2 p = scrollRect.normalizedPosition();
    if (content == nullptr || view == nullptr) {
        return p;
    }
    Engine::Rect viewRect = view->rect();
    Vector2 d{content->rect().width - viewRect.width, content->rect().height - viewRect.height};
    // Normalized 1 is the start of an axis: with 600 units of room, 0.75 means 150 are already
    // scrolled.
    Vector2 scrollOffset{d.x * (1.0f - p.x), d.y * (1.0f - p.y)};
    Vector2 o = GetOffsetToDest(item, dest, *content, viewRect, scrollOffset);
    // The room is tested first so that content no larger than the view causes no division by zero.
    // The result is not clamped: from 1, an offset of 150 in 600 gives 0.75, but 900 gives -0.5.
    return {d.x > 0.0f ? p.x - o.x / d.x : p.x, d.y > 0.0f ? p.y - o.y / d.y : p.y};
}

} // namespace Talvorin::ScrollRectHelpers
