#pragma once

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
    Engine::GameObject* targetTextObject = nullptr;
    Variable* stringVariable = nullptr;

    void OnEnter() override;
    void ExecuteFast() override;
    IExecuteFast* AsExecuteFast() override { return this; }
};

} // namespace Tessel
