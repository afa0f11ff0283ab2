/*
 * Measures and places the children of row, column and grid groups, one axis at a time. For an
 * axis, CalculateLayoutInput stores the group's minimum, preferred and flexible totals, and
 * SetLayout later turns the group's real size into child positions and sizes. The linear groups
 * read those stored totals while placing, so measuring has to come first; the grid works out its
 * columns and rows again in both steps. Positions are distances from the left or top edge,
 * converted to anchors and pivots in SetChildAlongAxis.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void LayoutGroupRegistry(LayoutGroup* group, bool add); // LayoutRebuilder.cpp

namespace {
float Axis(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }
float ScaleOf(const RectTransform& rt, int axis) { return axis == 0 ? rt.localScale().x : rt.localScale().y; }
} // namespace

// Registration lets LayoutRebuilder::RebuildDirty poll this group through ChildrenChanged.
void LayoutGroup::OnEnable() {
    LayoutGroupRegistry(this, true);
    SetDirty();
}

// The registry keeps raw pointers, so a group has to leave it here, before it can be destroyed.
void LayoutGroup::OnDisable() {
    LayoutGroupRegistry(this, false);
    SetDirty();
}

void LayoutGroup::SetDirty() {
    if (auto* rt = rectTransform())
        LayoutRebuilder::MarkLayoutForRebuild(*rt);
}

RectTransform* LayoutGroup::rectTransform() const { return dynamic_cast<RectTransform*>(&transform()); }

// Refills and returns one member vector, so the next call overwrites what an earlier reference
// shows. The placing methods copy the result before they move children. The order is that of the
// object's children, which is also the layout order.
const std::vector<RectTransform*>& LayoutGroup::rectChildren() {
    mChildren.clear();
    for (GameObject* child : gameObject().children()) {
        if (!child->activeSelf())
            continue;
        auto* rt = dynamic_cast<RectTransform*>(&child->transform());
        if (rt && !LayoutUtility::IgnoresLayout(*rt))
            mChildren.push_back(rt);
    }
    return mChildren;
}

// Folds the values into a running hash that depends on their order, so swapping two children also
// counts as a change. The new signature is stored at once: a second call with nothing altered
// returns false.
bool LayoutGroup::ChildrenChanged() {
    // Active children and the group's own size: what a layout depends on beyond
    // the changes that mark it dirty themselves.
    std::uint64_t sig = 1469598103934665603ull;
    auto mix = [&](std::uint64_t v) { sig = (sig ^ v) * 1099511628211ull; };
    for (GameObject* child : gameObject().children())
        if (child->activeSelf())
            mix(static_cast<std::uint64_t>(child->GetInstanceID()));
    if (auto* rt = rectTransform()) {
        Rect r = rt->rect();
        // Sizes are rounded to eighths, so tiny float noise causes no new layout: 100.05 * 8
        // rounds to 800, the same as 100.
        mix(static_cast<std::uint64_t>(std::lround(r.width * 8)));
        mix(static_cast<std::uint64_t>(std::lround(r.height * 8)));
    }
    bool changed = sig != mChildrenSignature;
    mChildrenSignature = sig;
    return changed;
}

void LayoutGroup::SetLayoutInput(int axis, float min, float preferred, float flexible) {
    mTotalMin[axis] = min;
    mTotalPreferred[axis] = preferred;
    mTotalFlexible[axis] = flexible;
}

// Relies on TextAnchor being declared row by row, three to a row. MiddleRight is 5: 5 % 3 = 2
// gives 1.0 across, 5 / 3 = 1 gives 0.5 down.
float LayoutGroup::AlignmentOnAxis(int axis) const {
    int a = static_cast<int>(childAlignment);
    return axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

// Finds where a block of content begins, measured from the left or top edge. With a width of 200,
// 10 of padding on both sides and 100 of content, the surplus is 80, and centred alignment starts
// at 10 + 40 = 50. A negative surplus moves centred or end-aligned content back towards or past
// the start edge.
float LayoutGroup::StartOffset(int axis, float requiredSpaceWithoutPadding) {
    float required = requiredSpaceWithoutPadding + (axis == 0 ? padding.horizontal() : padding.vertical());
    float available = Axis(rectTransform()->rect().size(), axis);
    float surplus = available - required;
    return (axis == 0 ? padding.left : padding.top) + surplus * AlignmentOnAxis(axis);
}

// Positions a child without changing its size. Both anchors go to the left or top edge, and the
// pivot's share of the scaled size is added: pos 10, size 100 and pivot 0.5 give x = 60.
void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float scale) {
    Vector2 amin = child.anchorMin(), amax = child.anchorMax(), ap = child.anchoredPosition();
    float size = Axis(child.sizeDelta(), axis);
    if (axis == 0) {
        amin.x = amax.x = 0;
        ap.x = pos + size * child.pivot().x * scale;
    } else {
        amin.y = amax.y = 1;
        // The anchor is the top edge and y grows upwards, so the distance is negated and the part
        // above the pivot, 1 - pivot.y, is used.
        ap.y = -pos - size * (1 - child.pivot().y) * scale;
    }
    child.SetAnchors(amin, amax);
    child.SetAnchoredPosition(ap);
}

// Also sets the size. With both anchors on one edge, sizeDelta is the child's actual size on that
// axis, unscaled; the scale only affects the pivot offset.
void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size, float scale) {
    Vector2 amin = child.anchorMin(), amax = child.anchorMax(), ap = child.anchoredPosition(), sd = child.sizeDelta();
    if (axis == 0) {
        amin.x = amax.x = 0;
        sd.x = size;
        ap.x = pos + size * child.pivot().x * scale;
    } else {
        amin.y = amax.y = 1;
        sd.y = size;
        ap.y = -pos - size * (1 - child.pivot().y) * scale;
    }
    child.SetAnchors(amin, amax);
    child.SetSizeDelta(sd);
    child.SetAnchoredPosition(ap);
}

void HorizontalOrVerticalLayoutGroup::ChildSizes(RectTransform& child, int axis, bool control, bool forceExpand,
                                                 float& min, float& preferred, float& flexible) const {
    // A child whose size the group does not control counts with its present size as both minimum
    // and preferred, so it neither shrinks nor grows in the totals.
    if (!control) {
        min = Axis(child.sizeDelta(), axis);
        preferred = min;
        flexible = 0;
    } else {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    // Forced expansion gives a share of at least 1 and keeps a larger one.
    if (forceExpand)
        flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    const float combinedPadding = axis == 0 ? padding.horizontal() : padding.vertical();
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const bool useScale = axis == 0 ? childScaleWidth : childScaleHeight;
    const bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float totalMinV = combinedPadding, totalPreferredV = combinedPadding, totalFlexibleV = 0;
    // True when measuring across the stacking direction: the width of a column or the height of a
    // row. There the largest child decides; along the stacking direction the children add up.
    const bool alongOtherAxis = isVertical != (axis == 1);
    const auto& children = rectChildren();
    for (RectTransform* child : children) {
        float min, preferred, flexible;
        ChildSizes(*child, axis, control, forceExpand, min, preferred, flexible);
        if (useScale) {
            float s = ScaleOf(*child, axis);
            min *= s;
            preferred *= s;
            flexible *= s;
        }
        if (alongOtherAxis) {
            totalMinV = std::max(min + combinedPadding, totalMinV);
            totalPreferredV = std::max(preferred + combinedPadding, totalPreferredV);
            totalFlexibleV = std::max(flexible, totalFlexibleV);
        } else {
            totalMinV += min + spacing;
            totalPreferredV += preferred + spacing;
            totalFlexibleV += flexible;
        }
    }
    // The loop added a spacing after each child, one more than there are gaps. Three children of
    // 50 with spacing 10 make 180, less 10 is 170 before padding.
    if (!alongOtherAxis && !children.empty()) {
        totalMinV -= spacing;
        totalPreferredV -= spacing;
    }
    // Keeps preferred from falling below minimum, which the interpolation in SetChildrenAlongAxis
    // depends on.
    totalPreferredV = std::max(totalMinV, totalPreferredV);
    SetLayoutInput(axis, totalMinV, totalPreferredV, totalFlexibleV);
}

// Along the stacking direction this uses the totals CalcAlongAxis stored for the same axis, so
// that must have run with the current children.
void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    RectTransform* self = rectTransform();
    if (!self)
        return;
    const float size = Axis(self->rect().size(), axis);
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const bool useScale = axis == 0 ? childScaleWidth : childScaleHeight;
    const bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    const float alignment = AlignmentOnAxis(axis);
    const bool alongOtherAxis = isVertical != (axis == 1);
    const auto children = rectChildren();
    if (alongOtherAxis) {
        const float innerSize = size - (axis == 0 ? padding.horizontal() : padding.vertical());
        for (RectTransform* child : children) {
            float min, preferred, flexible;
            ChildSizes(*child, axis, control, forceExpand, min, preferred, flexible);
            float scale = useScale ? ScaleOf(*child, axis) : 1.0f;
            // A child without flexibility stops at its preferred size, while a flexible one may
            // fill the inner space. With 180 inside, minimum 50 and preferred 100, the result is
            // 100 or 180.
            float required = std::clamp(innerSize, min, flexible > 0 ? size : preferred);
            float start = StartOffset(axis, required * scale);
            if (control) {
                SetChildAlongAxis(*child, axis, start, required, scale);
            } else {
                // An uncontrolled child keeps its size and is aligned within its cell: 100 wide in
                // a cell of 180, centred, moves by 40.
                float offsetInCell = (required - Axis(child->sizeDelta(), axis)) * alignment;
                SetChildAlongAxis(*child, axis, start + offsetInCell, scale);
            }
        }
        return;
    }
    float pos = axis == 0 ? padding.left : padding.top;
    float itemFlexibleMultiplier = 0;
    const float surplus = size - totalPreferred(axis);
    if (surplus > 0) {
        // With nothing flexible, the children are aligned as one block. StartOffset adds the
        // padding itself, so it is taken out of the total here. Otherwise the surplus is shared by
        // weight: 100 left over with weights 1 and 3 gives 25 and 75.
        if (totalFlexible(axis) == 0)
            pos = StartOffset(axis, totalPreferred(axis) - (axis == 0 ? padding.horizontal() : padding.vertical()));
        else if (totalFlexible(axis) > 0)
            itemFlexibleMultiplier = surplus / totalFlexible(axis);
    }
    // Below the preferred total, all children sit at the same fraction between minimum and
    // preferred. Totals of 100 and 300 in a size of 200 give 0.5, so a child of 20 to 60 gets 40.
    // Equal totals skip the division by zero.
    float minMaxLerp = 0;
    if (totalMin(axis) != totalPreferred(axis))
        minMaxLerp = std::clamp((size - totalMin(axis)) / (totalPreferred(axis) - totalMin(axis)), 0.0f, 1.0f);
    for (RectTransform* child : children) {
        float min, preferred, flexible;
        ChildSizes(*child, axis, control, forceExpand, min, preferred, flexible);
        float scale = useScale ? ScaleOf(*child, axis) : 1.0f;
        float childSize = min + (preferred - min) * minMaxLerp + flexible * itemFlexibleMultiplier;
        if (control) {
            SetChildAlongAxis(*child, axis, pos, childSize, scale);
        } else {
            float offsetInCell = (childSize - Axis(child->sizeDelta(), axis)) * alignment;
            SetChildAlongAxis(*child, axis, pos + offsetInCell, scale);
        }
        pos += childSize * scale + spacing;
    }
}

// Both counts come out as at least 1, so callers can divide by them. The derived count rounds up:
// 7 children in 3 columns need (7 + 2) / 3 = 3 rows.
void GridLayoutGroup::Grid(int count, int& columns, int& rows) {
    RectTransform* self = rectTransform();
    float width = self ? self->rect().width : 0;
    float height = self ? self->rect().height : 0;
    columns = 1;
    rows = 1;
    if (constraint == Constraint::FixedColumnCount) {
        columns = std::max(1, constraintCount);
        rows = (count + columns - 1) / columns;
    } else if (constraint == Constraint::FixedRowCount) {
        rows = std::max(1, constraintCount);
        columns = (count + rows - 1) / rows;
    } else if (startAxis == Axis::Horizontal) {
        // One spacing is added to the width because the last cell has none after it: 320 wide with
        // cells of 100 and spacing 10 fits 330 / 110 = 3. The 0.001 stops rounding errors from
        // losing a column that fits exactly.
        float cell = cellSize.x + spacing.x;
        columns =
            cell > 0
                ? std::max(1, static_cast<int>(std::floor((width - padding.horizontal() + spacing.x + 0.001f) / cell)))
                : 1;
        rows = (count + columns - 1) / columns;
    } else {
        float cell = cellSize.y + spacing.y;
        rows =
            cell > 0
                ? std::max(1, static_cast<int>(std::floor((height - padding.vertical() + spacing.y + 0.001f) / cell)))
                : 1;
        columns = (count + rows - 1) / rows;
    }
    // With no children, the rounded-up count above is 0.
    rows = std::max(rows, 1);
    columns = std::max(columns, 1);
}

void GridLayoutGroup::CalculateLayoutInput(int axis) {
    int count = static_cast<int>(rectChildren().size());
    int columns = 1, rows = 1;
    Grid(count, columns, rows);
    if (axis == 0) {
        float w = padding.horizontal() + (cellSize.x + spacing.x) * static_cast<float>(columns) - spacing.x;
        // Only a fixed column count demands its full width; otherwise the group can shrink to one
        // cell and wrap or overflow. The flexible size is reported as -1.
        float min = constraint == Constraint::FixedColumnCount ? w : padding.horizontal() + cellSize.x;
        SetLayoutInput(0, min, std::max(min, w), -1);
    } else {
        float h = padding.vertical() + (cellSize.y + spacing.y) * static_cast<float>(rows) - spacing.y;
        SetLayoutInput(1, h, h, -1);
    }
}

void GridLayoutGroup::SetLayout(int axis) {
    const auto children = rectChildren();
    int count = static_cast<int>(children.size());
    int columns = 1, rows = 1;
    Grid(count, columns, rows);
    // The block is measured by the grid's columns and rows, not by the cells in use, so two
    // children in three columns are aligned as if the third cell were filled.
    float requiredX = static_cast<float>(columns) * cellSize.x + static_cast<float>(columns - 1) * spacing.x;
    float requiredY = static_cast<float>(rows) * cellSize.y + static_cast<float>(rows - 1) * spacing.y;
    float start = axis == 0 ? StartOffset(0, requiredX) : StartOffset(1, requiredY);
    for (int i = 0; i < count; ++i) {
        // The start axis decides which index runs fastest. With 3 columns, child 5 lands in column
        // 2, row 1; filling downwards with 3 rows, it lands in column 1, row 2.
        int col = startAxis == Axis::Horizontal ? i % columns : i / rows;
        int row = startAxis == Axis::Horizontal ? i / columns : i % rows;
        if (axis == 0)
            SetChildAlongAxis(*children[static_cast<std::size_t>(i)], 0,
                              start + (cellSize.x + spacing.x) * static_cast<float>(col), cellSize.x, 1);
        else
            SetChildAlongAxis(*children[static_cast<std::size_t>(i)], 1,
                              start + (cellSize.y + spacing.y) * static_cast<float>(row), cellSize.y, 1);
    }
}

} // namespace Engine
