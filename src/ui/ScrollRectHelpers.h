#pragma once
// Where a scroll view must move to bring an element into view, to its top, bottom or centre.

#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"

namespace Engine {
class RectTransform;
class ScrollRect;
} // namespace Engine

namespace Talvorin::ScrollRectHelpers {

enum class ScrollDestination { ScrollIntoView = 0, ScrollToTop = 1, ScrollToBottom = 2, ScrollToCenter = 3 };

// `pos` of a rect of `size` re-expressed for another pivot.
Engine::Vector2 AdjustPositionToPivot(Engine::Vector2 pos, Engine::Vector2 size, Engine::Vector2 oldPivot,
                                      Engine::Vector2 newPivot);
bool FullyContainedIn(const Engine::Rect& a, const Engine::Rect& b);
Engine::Vector2 GetOffsetToDest(const Engine::RectTransform& item, ScrollDestination dest,
                                const Engine::RectTransform& content, const Engine::Rect& viewPortRect,
                                Engine::Vector2 scrollOffset);
// The normalized position that brings `item` to `dest`; an axis without room to scroll keeps its value.
Engine::Vector2 ScrollItem(const Engine::ScrollRect& scrollRect, const Engine::RectTransform& item,
                           ScrollDestination dest);

} // namespace Talvorin::ScrollRectHelpers
