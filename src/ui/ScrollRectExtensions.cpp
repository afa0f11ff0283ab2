/*
 * Scrolls a scroll rect to an item, given directly or by its child index in the content. The index
 * forms look the child up and pass it to the item forms, which get the target position from
 * ScrollRectHelpers and apply it to one axis or both. GetOffsetToDest only computes an offset and
 * moves nothing.
 */
#include "ui/ScrollRectExtensions.h"

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace Talvorin::ScrollRectExtensions {

namespace {
// Answers null without content, for an index outside 0 to childCount - 1, or for a child without a
// RectTransform; the callers then leave the scroll position alone.
const Engine::RectTransform* Child(const Engine::ScrollRect& scrollRect, int n) {
    if (!scrollRect.content || n < 0 || n >= scrollRect.content->gameObject().childCount()) {
        return nullptr;
    }
    return scrollRect.content->gameObject().GetChild(n)->GetComponent<Engine::RectTransform>();
}
} // namespace

Engine::Vector2 GetOffsetToDest(const Engine::ScrollRect& scrollRect, const Engine::RectTransform& item,
                                ScrollDestination dest) {
    // Without a separate viewport, the scroll rect's own rectangle serves as the view.
    const Engine::RectTransform* view =
        scrollRect.viewport ? scrollRect.viewport.Get() : scrollRect.gameObject().GetComponent<Engine::RectTransform>();
    if (!scrollRect.content || view == nullptr) {
        return {};
    }
    Engine::Vector2 o = ScrollRectHelpers::GetOffsetToDest(item, dest, *scrollRect.content, view->rect(), {});
    // Both axes are turned round: a helper offset of (10, -20) is returned as (-10, 20).
    return {-o.x, -o.y};
}

void ScrollItemV(Engine::ScrollRect& scrollRect, const Engine::RectTransform& item, ScrollDestination dest) {
    Engine::Vector2 p = ScrollRectHelpers::ScrollItem(scrollRect, item, dest);
    // Only y is used, held within 0 to 1 so that the content is not pushed past its ends; x stays
    // as it is.
    scrollRect.SetVerticalNormalizedPosition(Engine::Mathf::Clamp01(p.y));
}

void ScrollItemH(Engine::ScrollRect& scrollRect, const Engine::RectTransform& item, ScrollDestination dest) {
    Engine::Vector2 p = ScrollRectHelpers::ScrollItem(scrollRect, item, dest);
    scrollRect.SetHorizontalNormalizedPosition(Engine::Mathf::Clamp01(p.x));
}

void ScrollItemVH(Engine::ScrollRect& scrollRect, const Engine::RectTransform& item, ScrollDestination dest) {
    // Sets both axes together and, unlike the single-axis forms, passes the position on without
    // clamping it here.
    scrollRect.SetNormalizedPosition(ScrollRectHelpers::ScrollItem(scrollRect, item, dest));
}

void ScrollItemV(Engine::ScrollRect& scrollRect, int n, ScrollDestination dest) {
    if (const auto* item = Child(scrollRect, n)) {
        ScrollItemV(scrollRect, *item, dest);
    }
}

void ScrollItemH(Engine::ScrollRect& scrollRect, int n, ScrollDestination dest) {
    if (const auto* item = Child(scrollRect, n)) {
        ScrollItemH(scrollRect, *item, dest);
    }
}

void ScrollItemVH(Engine::ScrollRect& scrollRect, int n, ScrollDestination dest) {
    if (const auto* item = Child(scrollRect, n)) {
        ScrollItemVH(scrollRect, *item, dest);
    }
}

} // namespace Talvorin::ScrollRectExtensions
