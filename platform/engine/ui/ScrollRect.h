#pragma once
// A dragged content rect seen through a viewport: elastic or clamped edges,
// inertia that decays by the deceleration rate per second, and optional scrollbars
// that show and set the normalized position (0 = left / bottom, 1 = right / top).

#include "engine/core/Component.h"
#include "engine/core/Rect.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/UIEvent.h"

#include <cstdint>

namespace Engine {

class RectTransform;
class Scrollbar;

class ScrollRect : public Cloneable<ScrollRect>, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Ref<RectTransform> content;
    Ref<RectTransform> viewport; // none: this object's rect
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    Ref<Scrollbar> horizontalScrollbar;
    Ref<Scrollbar> verticalScrollbar;
    UIEvent<Vector2> onValueChanged;

    Vector2 velocity() const { return mVelocity; }
    void SetVelocity(Vector2 v) { mVelocity = v; }
    void StopMovement() { mVelocity = {}; }
    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 p);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float v);
    void SetVerticalNormalizedPosition(float v);
    bool dragging() const { return mDragging; }

    ScrollRect() = default;
    ScrollRect(const ScrollRect& other);

    void OnEnable() override;
    void OnDestroy() override;
    void LateUpdate() override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void VisitReferences(ReferenceVisitor& visitor) override;

private:
    RectTransform* View() const;
    // Content and view bounds in the view's local space.
    void Bounds(Rect& view, Rect& contentBounds) const;
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentPosition(Vector2 position);
    void UpdateScrollbars();
    void SetNormalizedAxis(int axis, float value);

    bool mDragging = false;
    Vector2 mVelocity;
    Vector2 mPointerStart;
    Vector2 mContentStart;
    Vector2 mPrevPosition;
    bool mHasPrev = false;
    std::uint64_t mHListener = 0, mVListener = 0;
    Scrollbar* mHBound = nullptr;
    Scrollbar* mVBound = nullptr;
};

} // namespace Engine
