#pragma once
// The full-screen fade image of a container or the title screen.

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

namespace Talvorin {

class FadeTransition : public Engine::Cloneable<FadeTransition> {
public:
    Engine::Ref<Engine::Image> fadeImage; // normally inactive

    // Fade in to black over `time`, `callback`, fade out over `time`, then `onComplete`.
    void DoFadeSequence(float time, std::function<void()> callback, std::function<void()> onComplete);
    void DoFadeTween(float start, float end, float time, bool bDeactivateOnFinish, std::function<void()> onComplete);
    // The same as a routine stepped once a frame, linear.
    void DoFade(float start, float end, float time, bool bDeactivateOnFinish, std::function<void()> onComplete);

    void VisitReferences(Engine::ReferenceVisitor& visitor) override;

private:
    Engine::Routine FadeRoutine(float start, float end, float time, bool bDeactivateOnFinish,
                                std::function<void()> onComplete);
};

} // namespace Talvorin
