#pragma once

#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "narrative/Command.h"
#include "narrative/IExecuteFast.h"
#include "runtime/Enum.h"

namespace Engine {
class GameObject;
}

namespace Tessel {

// Tweens the alpha or the colour of UI objects (a canvas group fades as one, else every
// graphic of the object); waits when set. The fast form sets the end values at once.
class FadeUI : public Command, public IExecuteFast {
public:
    enum class FadeMode { Alpha, Color };
    RUNTIME_NESTED_ENUM(FadeMode, Alpha, Color)

    std::vector<Engine::Ref<Engine::GameObject>> targetObjects; // a Destroy may have taken one
    float duration = 1;
    bool waitUntilFinished = true;
    FadeMode fadeMode = FadeMode::Alpha;
    Engine::Color targetColor = Engine::Color::White();
    float targetAlpha = 0;

    void OnEnter() override;
    void Tick(float deltaTime) override;
    void ExecuteFast() override;
    IExecuteFast* AsExecuteFast() override { return this; }
    void OnStopExecuting() override;

private:
    void Apply(float seconds);

    float mRemaining = 0;
};

} // namespace Tessel
