#pragma once

#include "engine/core/Ref.h"
#include "narrative/Command.h"

namespace Engine {
class Slider;
}

namespace Tessel {

// Sets a slider's value (kept in its range; its listeners hear it); continues.
class SetSliderValue : public Command {
public:
    Engine::Ref<Engine::Slider> slider;
    float value = 0;

    void OnEnter() override;
};

} // namespace Tessel
