/*
 * Maps a value between two limits to a 0..1 position along a track, and a pointer position back to
 * a value. Pointer presses and drags go through FromPointer to SetNormalizedValue and on to Set,
 * which stores the value, moves the anchors and raises the event.
 */
#include "engine/ui/Slider.h"

#include "engine/core/GameObject.h"
#include "engine/core/ReferenceVisitor.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {
int AxisOf(Slider::Direction d) {
    return d == Slider::Direction::LeftToRight || d == Slider::Direction::RightToLeft ? 0 : 1;
}
bool Reversed(Slider::Direction d) {
    return d == Slider::Direction::RightToLeft || d == Slider::Direction::TopToBottom;
}
} // namespace

void Slider::VisitReferences(ReferenceVisitor& visitor) {
    Selectable::VisitReferences(visitor);
    visitor.Visit(fillRect, handleRect);
}

float Slider::normalizedValue() const {
    // Equal limits would divide by zero, so they read as 0. Reversed limits work too: min 10, max
    // 0 and value 8 give -2 / -10 = 0.2.
    return mMax == mMin ? 0.0f : std::clamp((mValue - mMin) / (mMax - mMin), 0.0f, 1.0f);
}
void Slider::SetNormalizedValue(float v) { SetValue(mMin + (mMax - mMin) * v); }

void Slider::Set(float v, bool notify) {
    // std::clamp needs its low bound first, so the limits are sorted for a slider whose min is
    // above its max.
    float lo = std::min(mMin, mMax), hi = std::max(mMin, mMax);
    float clamped = std::clamp(v, lo, hi);
    if (mWholeNumbers)
        clamped = std::round(clamped);
    // Compared after clamping and rounding, so a drag within the same whole number raises no
    // event.
    bool changed = clamped != mValue;
    mValue = clamped;
    // Runs even when the value is unchanged, because a new min or max moves the same value along
    // the track. It also comes before the event, so listeners find the rects already moved.
    UpdateVisuals();
    if (changed && notify)
        onValueChanged.Invoke(mValue);
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const int axis = AxisOf(direction);
    const bool reversed = Reversed(direction);
    const float n = normalizedValue();
    if (RectTransform* fill = fillRect.Get()) {
        // Only the anchors along the slider's axis change. TopToBottom at n = 0.25 gives a fill
        // from 0.75 to 1 and a handle at 0.75.
        Vector2 amin = fill->anchorMin(), amax = fill->anchorMax();
        float& lo = axis == 0 ? amin.x : amin.y;
        float& hi = axis == 0 ? amax.x : amax.y;
        lo = reversed ? 1 - n : 0;
        hi = reversed ? 1 : n;
        fill->SetAnchors(amin, amax);
    }
    if (RectTransform* handle = handleRect.Get()) {
        Vector2 amin = handle->anchorMin(), amax = handle->anchorMax();
        float pos = reversed ? 1 - n : n;
        (axis == 0 ? amin.x : amin.y) = pos;
        (axis == 0 ? amax.x : amax.y) = pos;
        handle->SetAnchors(amin, amax);
    }
}

void Slider::FromPointer(Vector2 screen) {
    // The track is the handle's (or the fill's) parent area.
    RectTransform* area = handleRect ? handleRect->parentRect() : fillRect ? fillRect->parentRect() : nullptr;
    if (!area)
        area = dynamic_cast<RectTransform*>(&transform());
    if (!area)
        return;
    Vector2 local = area->WorldToLocal(screen);
    Rect r = area->rect();
    const int axis = AxisOf(direction);
    // Gives the fraction along the track: x = -100, width 200 and a local x of 50 make 0.75.
    // RightToLeft turns that into 0.25. A track without size gives 0 instead of dividing by zero.
    float t =
        axis == 0 ? (r.width > 0 ? (local.x - r.x) / r.width : 0) : (r.height > 0 ? (local.y - r.y) / r.height : 0);
    t = std::clamp(t, 0.0f, 1.0f);
    SetNormalizedValue(Reversed(direction) ? 1 - t : t);
}

void Slider::OnPointerDown(PointerEventData& data) {
    // The base goes first, so the pressed look is applied before listeners of onValueChanged run.
    Selectable::OnPointerDown(data);
    if (IsInteractable())
        FromPointer(data.position);
}

void Slider::OnBeginDrag(PointerEventData& data) {
    if (IsInteractable())
        FromPointer(data.position);
}

void Slider::OnDrag(PointerEventData& data) {
    if (IsInteractable())
        FromPointer(data.position);
}

} // namespace Engine
