#pragma once

#include "engine/core/Ref.h"
#include "narrative/Command.h"

namespace Tessel {

class Draggable2D;

// Turns dragging of a 2-D object on or off; continues.
class SetDraggable2D : public Command {
public:
    Engine::Ref<Draggable2D> targetDraggableObject;
    bool activeState = true;

    void OnEnter() override;
};

} // namespace Tessel
