#pragma once
// A selectable that raises onClick when clicked (or pressed in code) while interactable.

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace Engine {

class Button : public Cloneable<Button, Selectable>, public IPointerClickHandler {
public:
    UIEvent<> onClick;

    void OnPointerClick(PointerEventData& data) override;
    // What a tap does, without the hit test: nothing when inactive or not interactable.
    void Press();
};

} // namespace Engine
