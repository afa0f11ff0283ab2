/*
 * Keeps a clamped value and size and shows them by moving the handle's anchors along its parent.
 * Drags and the value setters meet in Set, which snaps, stores, redraws and then notifies, so a
 * listener may set the value again silently, as ScrollRect does.
 */
#include "engine/ui/Scrollbar.h"

#include "engine/core/GameObject.h"
#include "engine/core/ReferenceVisitor.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {
int AxisOf(Scrollbar::Direction d) {
    return d == Scrollbar::Direction::LeftToRight || d == Scrollbar::Direction::RightToLeft ? 0 : 1;
}
bool Reversed(Scrollbar::Direction d) {
    return d == Scrollbar::Direction::RightToLeft || d == Scrollbar::Direction::TopToBottom;
}
} // namespace

void Scrollbar::VisitReferences(ReferenceVisitor& visitor) {
    Selectable::VisitReferences(visitor);
    visitor.Visit(handleRect);
}

void Scrollbar::SetSize(float s) {
    mSize = std::clamp(s, 0.0f, 1.0f);
    UpdateVisuals();
}

void Scrollbar::Set(float v, bool notify) {
    v = std::clamp(v, 0.0f, 1.0f);
    // With 5 steps, 0.3 * 4 rounds to 1 and 1 / 4 gives 0.25. A count of 0 or 1 leaves the value
    // continuous.
    if (numberOfSteps > 1)
        v = std::round(v * static_cast<float>(numberOfSteps - 1)) / static_cast<float>(numberOfSteps - 1);
    bool changed = v != mValue;
    mValue = v;
    UpdateVisuals();
    if (changed && notify)
        onValueChanged.Invoke(mValue);
}

void Scrollbar::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

void Scrollbar::UpdateVisuals() {
    RectTransform* handle = handleRect.Get();
    if (!handle)
        return;
    const int axis = AxisOf(direction);
    float v = Reversed(direction) ? 1 - mValue : mValue;
    // Value 0.5 with size 0.2 spans 0.4 to 0.6; scaling by 1 - size keeps the handle on the track
    // at value 1.
    float lo = v * (1 - mSize), hi = lo + mSize;
    Vector2 amin = handle->anchorMin(), amax = handle->anchorMax();
    (axis == 0 ? amin.x : amin.y) = lo;
    (axis == 0 ? amax.x : amax.y) = hi;
    handle->SetAnchors(amin, amax);
}

void Scrollbar::OnBeginDrag(PointerEventData& data) {
    mDragStart = data.position;
    mValueAtStart = mValue;
}

void Scrollbar::OnDrag(PointerEventData& data) {
    RectTransform* track = handleRect ? handleRect->parentRect() : nullptr;
    if (!track || !IsInteractable())
        return;
    const int axis = AxisOf(direction);
    Rect r = track->WorldRect();
    // Travel is the track less the handle: 200 long at size 0.2 leaves 160, so dragging 80 adds
    // 0.5. A full-size handle leaves 0, which must not reach the division.
    float length = (axis == 0 ? r.width : r.height) * (1 - mSize);
    if (length <= 0)
        return;
    float delta = axis == 0 ? data.position.x - mDragStart.x : data.position.y - mDragStart.y;
    float change = delta / length * (Reversed(direction) ? -1.0f : 1.0f);
    SetValue(mValueAtStart + change);
}

} // namespace Engine
