#pragma once

#include <string_view>

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "narrative/Command.h"
#include "runtime/Enum.h"

namespace Engine {
class GameObject;
}

namespace Tessel {

// Types the substituted text into a text object through its writer, after the colour option;
// waits for the writing when waitUntilFinished.
class Write : public Command {
public:
    enum class TextColor { Default, SetVisible, SetAlpha, SetColor };
    RUNTIME_NESTED_ENUM(TextColor, Default, SetVisible, SetAlpha, SetColor)

    Engine::Ref<Engine::GameObject> textObject; // a Destroy may have taken it
    std::string_view text;                      // kept by the scene (see Command)
    std::string_view description;
    bool clearText = true;
    bool waitUntilFinished = true;
    TextColor textColor = TextColor::Default;
    float setAlpha = 1.0f;
    Engine::Color setColor = Engine::Color::White();

    void OnEnter() override;
    void OnStopExecuting() override;
};

} // namespace Tessel
