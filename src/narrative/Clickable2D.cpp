#include "narrative/Clickable2D.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Input.h"
#include "engine/world/BoxCollider2D.h"
#include "narrative/HoverCursor.h"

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
    const bool boxed = gameObject().GetComponent<Engine::BoxCollider2D>() != nullptr;
    // A UI object clicked through the event system gets OnPointerClick; here only its hover.
    const bool polled = boxed || !useEventSystem;
    const bool blocked = useEventSystem && boxed && ObjectPointer::UiUnder(Engine::Input::mousePosition());
    const ObjectPointer::Frame frame = mPointer.Step(gameObject(), blocked);
    if (frame.click && polled)
        Click();
    const bool hover = frame.over && clickEnabled && !hoverCursor.empty();
    if (hover != mHovering) {
        mHovering = hover;
        if (hover)
            HoverCursor::Show(hoverCursor);
        else
            HoverCursor::Hide();
    }
}

void Clickable2D::OnDisable() {
    mPointer.Clear();
    if (mHovering) {
        mHovering = false;
        HoverCursor::Hide();
    }
}

} // namespace Tessel
