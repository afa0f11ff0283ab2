#pragma once

#include "engine/core/Ref.h"
#include "narrative/Command.h"

namespace Engine {
class Toggle;
}

namespace Tessel {

// Turns a toggle on or off (its listeners hear it); continues.
class SetToggleState : public Command {
public:
    Engine::Ref<Engine::Toggle> toggle;
    bool value = false;

    void OnEnter() override;
};

} // namespace Tessel
