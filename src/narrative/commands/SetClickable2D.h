#pragma once

#include "engine/core/Ref.h"
#include "narrative/Command.h"

namespace Tessel {

class Clickable2D;

// Turns clicking of a 2-D object on or off; continues.
class SetClickable2D : public Command {
public:
    Engine::Ref<Clickable2D> targetClickableObject;
    bool activeState = true;

    void OnEnter() override;
};

} // namespace Tessel
