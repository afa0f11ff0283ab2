#pragma once
// A handle sliding along a track: value 0..1 is the handle's position, size 0..1
// its length; scroll views drive it and follow it.

#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace Engine {

class RectTransform;

class Scrollbar : public Cloneable<Scrollbar, Selectable>, public IDragHandler, public IBeginDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
    UIEvent<float> onValueChanged;
    Ref<RectTransform> handleRect;
    Direction direction = Direction::LeftToRight;
    int numberOfSteps = 0;

    float value() const { return mValue; }
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float size() const { return mSize; }
    void SetSize(float s);

    void OnEnable() override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void VisitReferences(ReferenceVisitor& visitor) override;

private:
    void Set(float v, bool notify);
    void UpdateVisuals();
    float mValue = 0, mSize = 0.2f;
    Vector2 mDragStart;
    float mValueAtStart = 0;
};

} // namespace Engine
