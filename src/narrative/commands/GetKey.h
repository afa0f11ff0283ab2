#pragma once

#include <string_view>

#include "engine/ui/KeyCode.h"
#include "narrative/Command.h"
#include "runtime/Enum.h"

namespace Tessel {

class Variable;

// Reads whether a key went down or up this frame, or is held, into a boolean variable. A
// key name (any letter case, variables substituted) wins over the key code; an unknown name
// reads false (logged). Continues.
class GetKey : public Command {
public:
    enum class KeyQueryType { Down = 0, Up = 1, State = 2 };
    RUNTIME_NESTED_ENUM(KeyQueryType, Down, Up, State)
    Engine::KeyCode keyCode = Engine::KeyCode::None;
    std::string_view keyCodeName;
    KeyQueryType keyQueryType = KeyQueryType::Down;
    Variable* outValue = nullptr;

    void OnEnter() override;
};

} // namespace Tessel
