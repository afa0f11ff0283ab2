#pragma once
// The min, preferred and flexible sizes of a rect for layout, from its layout
// inputs: a LayoutElement's set values win, otherwise the largest of its graphics'
// and nested group's values.

namespace Engine {

class RectTransform;

class LayoutUtility {
public:
    static float GetMinSize(const RectTransform& rect, int axis);
    static float GetPreferredSize(const RectTransform& rect, int axis);
    static float GetFlexibleSize(const RectTransform& rect, int axis);
    static bool IgnoresLayout(const RectTransform& rect);
};

} // namespace Engine
