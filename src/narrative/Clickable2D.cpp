/*
 * Raises one clicked event from two sources, the event system's callback and a pointer poll in
 * each Update; both end in Click, which holds the enabled checks.
 */
#include "narrative/Clickable2D.h"

#include "engine/core/GameObject.h"
#include "engine/world/BoxCollider2D.h"

namespace Tessel {

Clickable2D* Clickable2D::Ensure(Engine::GameObject* object) {
    if (!object)
        return nullptr;
    if (auto* own = object->GetComponent<Clickable2D>())
        return own;
    return &object->AddComponent<Clickable2D>();
}

void Clickable2D::Click() {
    if (clickEnabled && isActiveAndEnabled())
        mObjectClicked.Invoke(*this);
}

void Clickable2D::OnPointerClick(Engine::PointerEventData&) {
    if (useEventSystem)
        Click();
}

void Clickable2D::Update() {
    // With the event system on and no box, `polled` is false, so a press already reported through
    // OnPointerClick is not raised again here.
    const bool boxed = gameObject().GetComponent<Engine::BoxCollider2D>() != nullptr;
    // A UI object clicked through the event system gets OnPointerClick; here only its hover.
    const bool polled = boxed || !useEventSystem;
    const ObjectPointer::Frame frame = mPointer.Step(gameObject(), useEventSystem && boxed);
    if (frame.click && polled)
        Click();
    mHover.Set(frame.over && clickEnabled && !hoverCursor.empty(), hoverCursor);
}

void Clickable2D::OnDisable() {
    mPointer.Clear();
    mHover.Set(false, hoverCursor);
}

} // namespace Tessel
