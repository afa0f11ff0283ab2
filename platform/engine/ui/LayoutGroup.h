#pragma once
// The base of the layout groups: padding, child alignment, the rect children it
// arranges and the sizes it reports to its own parent. Layout runs in two passes
// per axis (sizes bottom-up, then placement top-down), horizontal before vertical,
// so a wrapped text's height is measured at its final width.

#include "engine/core/Component.h"
#include "engine/core/Vector2.h"

#include <cstdint>
#include <vector>

namespace Engine {

class RectTransform;

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }
};

// The nine anchors children are aligned to when they do not fill the group.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class LayoutGroup : public Component {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    void SetPadding(RectOffset p) {
        padding = p;
        SetDirty();
    }
    void SetChildAlignment(TextAnchor a) {
        childAlignment = a;
        SetDirty();
    }

    // Sizes this group needs, valid after its CalculateLayoutInput for the axis.
    float totalMin(int axis) const { return mTotalMin[axis]; }
    float totalPreferred(int axis) const { return mTotalPreferred[axis]; }
    float totalFlexible(int axis) const { return mTotalFlexible[axis]; }

    virtual void CalculateLayoutInput(int axis) = 0;
    virtual void SetLayout(int axis) = 0;

    void OnEnable() override;
    void OnDisable() override;
    void OnTransformChildrenChanged() override { SetDirty(); }
    void SetDirty();
    // Whether the set of active children changed since the last layout.
    bool ChildrenChanged();

protected:
    LayoutGroup() = default;
    LayoutGroup(const LayoutGroup& other)
        : Component(other), padding(other.padding), childAlignment(other.childAlignment) {}

    RectTransform* rectTransform() const;
    // Active children with a rect that do not ignore layout.
    const std::vector<RectTransform*>& rectChildren();
    void SetLayoutInput(int axis, float min, float preferred, float flexible);
    float AlignmentOnAxis(int axis) const;
    float StartOffset(int axis, float requiredSpaceWithoutPadding);
    void SetChildAlongAxis(RectTransform& child, int axis, float pos, float scale = 1);
    void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size, float scale);

private:
    float mTotalMin[2] = {0, 0};
    float mTotalPreferred[2] = {0, 0};
    float mTotalFlexible[2] = {0, 0};
    std::vector<RectTransform*> mChildren;
    std::uint64_t mChildrenSignature = 0;
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    bool childControlWidth = true;
    bool childControlHeight = true;
    bool childScaleWidth = false;
    bool childScaleHeight = false;

protected:
    HorizontalOrVerticalLayoutGroup() = default;
    HorizontalOrVerticalLayoutGroup(const HorizontalOrVerticalLayoutGroup&) = default;
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    void ChildSizes(RectTransform& child, int axis, bool control, bool forceExpand, float& min, float& preferred,
                    float& flexible) const;
};

class HorizontalLayoutGroup : public Cloneable<HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup> {
public:
    void CalculateLayoutInput(int axis) override { CalcAlongAxis(axis, false); }
    void SetLayout(int axis) override { SetChildrenAlongAxis(axis, false); }
};

class VerticalLayoutGroup : public Cloneable<VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup> {
public:
    void CalculateLayoutInput(int axis) override { CalcAlongAxis(axis, true); }
    void SetLayout(int axis) override { SetChildrenAlongAxis(axis, true); }
};

class GridLayoutGroup : public Cloneable<GridLayoutGroup, LayoutGroup> {
public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
    enum class Axis { Horizontal, Vertical };
    Vector2 cellSize{100, 100};
    Vector2 spacing;
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    void CalculateLayoutInput(int axis) override;
    void SetLayout(int axis) override;

private:
    void Grid(int count, int& columns, int& rows);
};

} // namespace Engine
