#pragma once
// A 2-D object of a story scene that the reader taps, such as a reading card: a click while
// enabled raises its clicked event.

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/ui/PointerEventData.h"

namespace Tessel {

class Clickable2D : public Engine::Cloneable<Clickable2D>, public Engine::IPointerClickHandler {
public:
    bool clickEnabled = true;
    bool useEventSystem = true;

    // PENDING(object-clicked-handlers): the scene's ObjectClicked handlers listen here.
    Engine::Event<Clickable2D&>& objectClicked() { return mObjectClicked; }
    void OnPointerClick(Engine::PointerEventData& data) override;

private:
    Engine::Event<Clickable2D&> mObjectClicked;
};

} // namespace Tessel
