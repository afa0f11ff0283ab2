/*
 * Declares a slider whose range, rounding and value setters all funnel into the private Set, so
 * the stored value and the rects stay in step. Value changes from SetValue, SetNormalizedValue and
 * the pointer raise onValueChanged, while range and rounding changes stay silent.
 */
#pragma once
// A value between min and max set by dragging or tapping along its track; the fill
// rect stretches to the value and the handle rect sits at it.

#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace Engine {

class RectTransform;

class Slider : public Cloneable<Slider, Selectable>, public IDragHandler, public IBeginDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    UIEvent<float> onValueChanged;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    // A plain field: assigning it moves nothing until UpdateVisuals runs.
    Direction direction = Direction::LeftToRight;

    float minValue() const { return mMin; }
    float maxValue() const { return mMax; }
    bool wholeNumbers() const { return mWholeNumbers; }
    // Stores the limit first, then passes the current value through Set again to fit the new
    // range. Raising min from 0 to 5 with value 3 makes the value 5 without an event.
    void SetMinValue(float v) {
        mMin = v;
        Set(mValue, false);
    }
    void SetMaxValue(float v) {
        mMax = v;
        Set(mValue, false);
    }
    void SetWholeNumbers(bool on) {
        mWholeNumbers = on;
        Set(mValue, false);
    }
    float value() const { return mValue; }
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float normalizedValue() const;
    void SetNormalizedValue(float v);

    void OnEnable() override;
    void OnPointerDown(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void VisitReferences(ReferenceVisitor& visitor) override;
    void UpdateVisuals();

private:
    void Set(float v, bool notify);
    void FromPointer(Vector2 screen);
    float mMin = 0, mMax = 1, mValue = 0;
    bool mWholeNumbers = false;
};

} // namespace Engine
