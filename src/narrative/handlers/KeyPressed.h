#pragma once

#include "engine/ui/KeyCode.h"
#include "narrative/EventHandler.h"
#include "runtime/Enum.h"

namespace Tessel {

// Starts its block when its key goes down, comes up or repeats while held, in the frame the
// key event arrives.
class KeyPressed : public EventHandler {
public:
    enum class KeyPressType { KeyDown = 0, KeyUp = 1, KeyRepeat = 2 };

    KeyPressed(KeyPressType type, Engine::KeyCode key)
        : EventHandler(Kind::KeyPressed), keyPressType(type), keyCode(key) {}

    KeyPressType keyPressType;
    Engine::KeyCode keyCode;

    void Update() override;
};

RUNTIME_ENUM(KeyPressed::KeyPressType, KeyDown, KeyUp, KeyRepeat)

} // namespace Tessel
