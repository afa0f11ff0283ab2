#pragma once

#include "engine/ui/Button.h"
#include "narrative/handlers/ControlHandler.h"

namespace Tessel {

// Starts its block when its button is clicked.
class ButtonClicked : public ControlHandler<Engine::Button> {
public:
    explicit ButtonClicked(Engine::GameObject* button)
        : ControlHandler(Kind::ButtonClicked, button, "button", &Engine::Button::onClick) {}
};

} // namespace Tessel
