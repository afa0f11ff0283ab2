#pragma once
// A 2-D object of a story scene that the reader taps, such as a reading card: a click while
// enabled raises its clicked event, which the scene's ObjectClicked handlers hear.
//
// With `useEventSystem` the input event system decides what a press hits: a UI object gets
// its click from it, and a world object (a 2-D box) only when no UI target lies in front.
// Without it the box takes presses whatever is drawn over it.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/ui/PointerEventData.h"
#include "narrative/HoverCursor.h"
#include "narrative/ObjectPointer.h"

namespace Engine {
class GameObject;
}

namespace Tessel {

class Clickable2D : public Engine::Cloneable<Clickable2D>, public Engine::IPointerClickHandler {
public:
    bool clickEnabled = true;
    std::string hoverCursor; // content path of a cursor texture; empty keeps the cursor
    bool useEventSystem = true;

    Clickable2D() = default;
    // A copy takes the settings, never the pointer's state or the listeners.
    Clickable2D(const Clickable2D& other)
        : Cloneable(other), clickEnabled(other.clickEnabled), hoverCursor(other.hoverCursor),
          useEventSystem(other.useEventSystem) {}

    // The object's own, made with the defaults when it has none; none without an object.
    static Clickable2D* Ensure(Engine::GameObject* object);

    Engine::Event<Clickable2D&>& objectClicked() { return mObjectClicked; }
    void OnPointerClick(Engine::PointerEventData& data) override;
    void Update() override;
    void OnDisable() override;

private:
    void Click();

    Engine::Event<Clickable2D&> mObjectClicked;
    ObjectPointer mPointer;
    HoverCursor mHover;
};

} // namespace Tessel
