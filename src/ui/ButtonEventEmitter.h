#pragma once
// A button that tells listeners about each visual state change, after its own transition.

#include "engine/core/Delegate.h"
#include "engine/ui/Button.h"

namespace Talvorin {

enum class SelectionStatePublic { Normal = 0, Highlighted = 1, Pressed = 2, Disabled = 3 };

class ButtonEventEmitter : public Engine::Cloneable<ButtonEventEmitter, Engine::Button> {
public:
    Engine::Event<SelectionStatePublic, bool> StateChanged;

    static SelectionStatePublic ToPublic(SelectionState state);

protected:
    void DoStateTransition(SelectionState state, bool instant) override;
};

} // namespace Talvorin
