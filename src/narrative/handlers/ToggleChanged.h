#pragma once

#include "engine/ui/Toggle.h"
#include "narrative/handlers/ControlHandler.h"

namespace Tessel {

class Variable;

// Starts its block when its toggle changes, after copying the new state into its boolean
// variable (when it names one).
class ToggleChanged : public ControlHandler<Engine::Toggle, bool> {
public:
    ToggleChanged(Engine::GameObject* toggle, Variable* state)
        : ControlHandler(Kind::ToggleChanged, toggle, "toggle", &Engine::Toggle::onValueChanged), toggleState(state) {}

    Variable* toggleState = nullptr; // of the flowchart, which outlives its handlers

protected:
    void Fired(bool on) override;
};

} // namespace Tessel
