/*
 * Moves a content rect inside a view by drag, glide, spring-back or scrollbar. OnDrag places the
 * content and LateUpdate measures its speed; after the drag, LateUpdate carries it on at that
 * speed or pulls it back to an edge. Bounds measures both rects in view space for the edge and
 * normalized-position math. Moves refresh the scrollbars silently before firing onValueChanged,
 * and the bars' listeners lead back into SetNormalizedAxis.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/core/GameObject.h"
#include "engine/core/ReferenceVisitor.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// Turns the distance pulled past an edge into a shorter one that levels off towards viewSize.
// Pulling 100 in a 200 view gives about 43: 1 - 1 / 1.275 is 0.216, times 200.
float RubberDelta(float overStretching, float viewSize) {
    return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize *
           (overStretching < 0 ? -1.0f : 1.0f);
}

// Damped spring step; velocity is read and written back, so the caller must keep it between
// frames.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * dt;
    float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // True when the step passed the target from either side, so it lands there instead of swinging
    // back.
    if ((target - current > 0) == (out > target)) {
        out = target;
        velocity = 0;
    }
    return out;
}

float& At(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }

} // namespace

// Drag state, bound pointers and onValueChanged's listeners are not copied. A copied mHBound would
// make the clone's OnEnable skip adding its own listener.
ScrollRect::ScrollRect(const ScrollRect& other)
    : Cloneable<ScrollRect>(other), IBeginDragHandler(other), IDragHandler(other), IEndDragHandler(other),
      content(other.content), viewport(other.viewport), horizontal(other.horizontal), vertical(other.vertical),
      movementType(other.movementType), elasticity(other.elasticity), inertia(other.inertia),
      decelerationRate(other.decelerationRate), horizontalScrollbar(other.horizontalScrollbar),
      verticalScrollbar(other.verticalScrollbar) {}

void ScrollRect::OnDestroy() {
    // The scrollbars' listeners point at this view.
    if (mHBound && horizontalScrollbar.Get() == mHBound)
        mHBound->onValueChanged.RemoveListener(mHListener);
    if (mVBound && verticalScrollbar.Get() == mVBound)
        mVBound->onValueChanged.RemoveListener(mVListener);
    mHBound = mVBound = nullptr;
}

void ScrollRect::VisitReferences(ReferenceVisitor& visitor) {
    visitor.Visit(content, viewport, horizontalScrollbar, verticalScrollbar);
}

RectTransform* ScrollRect::View() const {
    if (RectTransform* v = viewport.Get())
        return v;
    return dynamic_cast<RectTransform*>(&transform());
}

void ScrollRect::Bounds(Rect& view, Rect& contentBounds) const {
    RectTransform* v = View();
    view = v ? v->rect() : Rect();
    contentBounds = Rect();
    RectTransform* c = content.Get();
    if (!c || !v)
        return;
    Vector3 corners[4];
    c->GetWorldCorners(corners);
    Vector2 a = v->WorldToLocal({corners[0].x, corners[0].y});
    Vector2 b = v->WorldToLocal({corners[2].x, corners[2].y});
    contentBounds = Rect::MinMax(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
    // Content smaller than the view keeps to the view's edges by its pivot.
    for (int axis = 0; axis < 2; ++axis) {
        float cs = axis == 0 ? contentBounds.width : contentBounds.height;
        float vs = axis == 0 ? view.width : view.height;
        if (cs < vs) {
            // Content 60 high in a 100 view grows by 40: pivot 1 adds it all below, so the top
            // edge holds, and pivot 0 adds it all above.
            float pivot = axis == 0 ? c->pivot().x : c->pivot().y;
            float grow = vs - cs;
            if (axis == 0) {
                contentBounds.x -= grow * pivot;
                contentBounds.width = vs;
            } else {
                contentBounds.y -= grow * pivot;
                contentBounds.height = vs;
            }
        }
    }
}

// Returns the shift that closes a gap at an edge after the content moves by delta. With view 0 to
// 100 and content 0 to 300, a delta of 20 gives -20. Bounds widens small content to the view, so
// an axis cannot gap at both edges.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (movementType == MovementType::Unrestricted)
        return offset;
    Rect view, bounds;
    Bounds(view, bounds);
    Vector2 min = bounds.min() + delta, max = bounds.max() + delta;
    if (horizontal) {
        if (min.x > view.xMin())
            offset.x = view.xMin() - min.x;
        else if (max.x < view.xMax())
            offset.x = view.xMax() - max.x;
    }
    if (vertical) {
        if (max.y < view.yMax())
            offset.y = view.yMax() - max.y;
        else if (min.y > view.yMin())
            offset.y = view.yMin() - min.y;
    }
    return offset;
}

void ScrollRect::SetContentPosition(Vector2 position) {
    RectTransform* c = content.Get();
    if (!c)
        return;
    Vector2 current = c->anchoredPosition();
    if (!horizontal)
        position.x = current.x;
    if (!vertical)
        position.y = current.y;
    // Content held still or pinned at an edge raises no event.
    if (position == current)
        return;
    c->SetAnchoredPosition(position);
    UpdateScrollbars();
    onValueChanged.Invoke(normalizedPosition());
}

// The share of the hidden length lying before the view: content 300 wide starting at -50 in a view
// 0 to 100 gives 50 / 200 = 0.25. Past an edge the result leaves 0 to 1.
Vector2 ScrollRect::normalizedPosition() const {
    Rect view, bounds;
    Bounds(view, bounds);
    Vector2 out;
    for (int axis = 0; axis < 2; ++axis) {
        float cs = axis == 0 ? bounds.width : bounds.height;
        float vs = axis == 0 ? view.width : view.height;
        float cmin = axis == 0 ? bounds.xMin() : bounds.yMin();
        float vmin = axis == 0 ? view.xMin() : view.yMin();
        // Content that fits has no hidden length to divide by, so it reports just 0 or 1.
        if (cs <= vs + 0.001f)
            At(out, axis) = cmin > vmin ? 1.0f : 0.0f;
        else
            At(out, axis) = (vmin - cmin) / (cs - vs);
    }
    return out;
}

// Inverse of normalizedPosition: 0.25 of 200 hidden units puts the content's start at -50. It
// ignores the horizontal and vertical flags and does not clamp value.
void ScrollRect::SetNormalizedAxis(int axis, float value) {
    RectTransform* c = content.Get();
    if (!c)
        return;
    Rect view, bounds;
    Bounds(view, bounds);
    float cs = axis == 0 ? bounds.width : bounds.height;
    float vs = axis == 0 ? view.width : view.height;
    float cmin = axis == 0 ? bounds.xMin() : bounds.yMin();
    float vmin = axis == 0 ? view.xMin() : view.yMin();
    float hidden = cs - vs;
    float wantedMin = vmin - value * hidden;
    float delta = wantedMin - cmin;
    if (std::fabs(delta) < 0.001f)
        return;
    Vector2 p = c->anchoredPosition();
    At(p, axis) += delta;
    c->SetAnchoredPosition(p);
    // A glide left running would carry the content off the position just set.
    mVelocity = {};
    UpdateScrollbars();
    onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::SetNormalizedPosition(Vector2 p) {
    SetNormalizedAxis(0, p.x);
    SetNormalizedAxis(1, p.y);
}
void ScrollRect::SetHorizontalNormalizedPosition(float v) { SetNormalizedAxis(0, v); }
void ScrollRect::SetVerticalNormalizedPosition(float v) { SetNormalizedAxis(1, v); }

// Sets values without notifying, since a notification would re-enter SetNormalizedAxis through the
// listeners. A view of 100 over content of 400 gives a handle size of 0.25.
void ScrollRect::UpdateScrollbars() {
    Rect view, bounds;
    Bounds(view, bounds);
    Vector2 n = normalizedPosition();
    if (Scrollbar* h = horizontalScrollbar.Get()) {
        h->SetSize(bounds.width > 0 ? std::clamp(view.width / bounds.width, 0.0f, 1.0f) : 1.0f);
        h->SetValueWithoutNotify(n.x);
    }
    if (Scrollbar* v = verticalScrollbar.Get()) {
        v->SetSize(bounds.height > 0 ? std::clamp(view.height / bounds.height, 0.0f, 1.0f) : 1.0f);
        v->SetValueWithoutNotify(n.y);
    }
}

// Listeners stay until OnDestroy, so comparing with the bound pointer keeps a second enable from
// adding them twice.
void ScrollRect::OnEnable() {
    Scrollbar* h = horizontalScrollbar.Get();
    if (h && h != mHBound) {
        mHListener = h->onValueChanged.AddListener([this](float v) { SetNormalizedAxis(0, v); });
        mHBound = h;
    }
    Scrollbar* v = verticalScrollbar.Get();
    if (v && v != mVBound) {
        mVListener = v->onValueChanged.AddListener([this](float value) { SetNormalizedAxis(1, value); });
        mVBound = v;
    }
    UpdateScrollbars();
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    RectTransform* v = View();
    if (!v || !content)
        return;
    mVelocity = {};
    mDragging = true;
    // From where the press began: the content follows the finger from its first pixel.
    mPointerStart = v->WorldToLocal(data.pressPosition);
    mContentStart = content->anchoredPosition();
}

void ScrollRect::OnDrag(PointerEventData& data) {
    RectTransform* v = View();
    if (!mDragging || !v || !content)
        return;
    Vector2 local = v->WorldToLocal(data.position);
    // Measured from the drag's start rather than added up per event, so clamping one event does
    // not distort the next.
    Vector2 position = mContentStart + (local - mPointerStart);
    Vector2 offset = CalculateOffset(position - content->anchoredPosition());
    // This puts the content at the edge; elastic mode then gives part of the overshoot back. At
    // 100 past the left edge of a 200 view the offset is -100, and subtracting RubberDelta's -43
    // leaves it 43 past.
    position += offset;
    if (movementType == MovementType::Elastic) {
        Rect view, bounds;
        Bounds(view, bounds);
        if (offset.x != 0)
            position.x -= RubberDelta(offset.x, view.width);
        if (offset.y != 0)
            position.y -= RubberDelta(offset.y, view.height);
    }
    SetContentPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) { mDragging = false; }

void ScrollRect::LateUpdate() {
    RectTransform* c = content.Get();
    if (!c)
        return;
    float dt = Time::UnscaledDeltaTime();
    Vector2 offset = CalculateOffset({});
    if (!mDragging && (!(offset == Vector2{}) || !(mVelocity == Vector2{})) && dt > 0) {
        Vector2 position = c->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            // The axes choose separately, so one can spring back while the other glides. The glide
            // speed feeds the spring.
            if (movementType == MovementType::Elastic && At(offset, axis) != 0) {
                float speed = At(mVelocity, axis);
                float smooth = elasticity;
                At(position, axis) =
                    SmoothDamp(At(position, axis), At(position, axis) + At(offset, axis), speed, smooth, dt);
                if (std::fabs(speed) < 1)
                    speed = 0;
                At(mVelocity, axis) = speed;
            } else if (inertia) {
                // Raising to dt makes the decay independent of frame rate: at 0.135, a speed of
                // 1000 is 135 after one second.
                At(mVelocity, axis) *= std::pow(decelerationRate, dt);
                if (std::fabs(At(mVelocity, axis)) < 1)
                    At(mVelocity, axis) = 0;
                At(position, axis) += At(mVelocity, axis) * dt;
            } else {
                At(mVelocity, axis) = 0;
            }
        }
        // Elastic content may glide past an edge here and is pulled back from the next frame on.
        if (movementType == MovementType::Clamped)
            position += CalculateOffset(position - c->anchoredPosition());
        SetContentPosition(position);
    }
    if (mDragging && inertia && dt > 0) {
        Vector2 position = c->anchoredPosition();
        if (mHasPrev) {
            Vector2 newVelocity = (position - mPrevPosition) / dt;
            // Blending evens out jerky frames: from rest, 10 units in 0.02 s is 500 per second,
            // and a blend of 0.2 stores 100.
            mVelocity = Vector2::Lerp(mVelocity, newVelocity, dt * 10);
        }
    }
    // Recorded outside drags too, so a drag's first frame measures from the previous frame and not
    // from an old position.
    mPrevPosition = c->anchoredPosition();
    mHasPrev = true;
}

} // namespace Engine
