#pragma once

#include <string_view>

#include "engine/core/Ref.h"
#include "narrative/Command.h"
#include "narrative/IExecuteFast.h"

namespace Engine {
class GameObject;
}

namespace Tessel {

// Sets a text object's text, variables substituted; continues.
class SetText : public Command, public IExecuteFast {
public:
    Engine::Ref<Engine::GameObject> targetTextObject; // a Destroy may have taken it
    std::string_view text;                            // kept by the scene (see Command)

    void OnEnter() override;
    void ExecuteFast() override;
    IExecuteFast* AsExecuteFast() override { return this; }
};

} // namespace Tessel
