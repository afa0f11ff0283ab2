#pragma once

#include "engine/core/Ref.h"
#include "narrative/Command.h"
#include "narrative/IExecuteFast.h"

namespace Engine {
class GameObject;
}

namespace Tessel {

class Variable;

// Reads a text object's text into a String variable; continues.
class GetText : public Command, public IExecuteFast {
public:
    Engine::Ref<Engine::GameObject> targetTextObject; // a Destroy may have taken it
    Variable* stringVariable = nullptr;

    void OnEnter() override;
    void ExecuteFast() override;
    IExecuteFast* AsExecuteFast() override { return this; }
};

} // namespace Tessel
