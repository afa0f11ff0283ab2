#pragma once
// Scroll a view so an element (or the content's n-th child) comes to a destination.

#include "engine/core/Vector2.h"
#include "ui/ScrollRectHelpers.h"

namespace Engine {
class RectTransform;
class ScrollRect;
} // namespace Engine

namespace Talvorin::ScrollRectExtensions {

using ScrollRectHelpers::ScrollDestination;

// The negated offset for the scroll view's content and viewport.
Engine::Vector2 GetOffsetToDest(const Engine::ScrollRect& scrollRect, const Engine::RectTransform& item,
                                ScrollDestination dest);
// Vertical and horizontal are clamped to 0..1; both at once are not.
void ScrollItemV(Engine::ScrollRect& scrollRect, const Engine::RectTransform& item, ScrollDestination dest);
void ScrollItemH(Engine::ScrollRect& scrollRect, const Engine::RectTransform& item, ScrollDestination dest);
void ScrollItemVH(Engine::ScrollRect& scrollRect, const Engine::RectTransform& item, ScrollDestination dest);
// By the index of a child of the content; an index without a UI child does nothing.
void ScrollItemV(Engine::ScrollRect& scrollRect, int n, ScrollDestination dest);
void ScrollItemH(Engine::ScrollRect& scrollRect, int n, ScrollDestination dest);
void ScrollItemVH(Engine::ScrollRect& scrollRect, int n, ScrollDestination dest);

} // namespace Talvorin::ScrollRectExtensions
