#pragma once

#include "engine/core/Ref.h"
#include "narrative/Command.h"

namespace Engine {
class Toggle;
}

namespace Tessel {

class Variable;

// Copies whether a toggle is on into a boolean variable; continues.
class GetToggleState : public Command {
public:
    Engine::Ref<Engine::Toggle> toggle;
    Variable* toggleState = nullptr;

    void OnEnter() override;
};

} // namespace Tessel
