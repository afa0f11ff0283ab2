#pragma once

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "narrative/Command.h"
#include "narrative/IExecuteFast.h"
#include "narrative/VariableData.h"

namespace Engine {
class Image;
}

namespace Tessel {

// Tweens a scene picture's colour to the target over the duration; waits when set. The fast
// form sets the target colour at once; nothing happens without a picture.
class FadeSprite : public Command, public IExecuteFast {
public:
    Engine::Ref<Engine::Image> spriteRenderer;
    FloatData duration{1};
    Engine::Color targetColor = Engine::Color::White();
    bool waitUntilFinished = true;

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
