#pragma once
// A screen that fades and punches in and out.

#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/UIBase.h"

namespace Talvorin {

class UIBaseAnimated : public UIBase {
public:
    void Initialize() override {}
    void Shutdown() override;
    // The tag the show and hide animations carry; empty: untagged.
    virtual std::string GetTweenId() = 0;

    void ShowAnimated(std::function<void()> onShowCompleted);
    void HideAnimated(std::function<void()> onHideCompleted, bool bShutDownAfterHide);
    void ShutDownAnimated(std::function<void()> onShutdownCompleted) {
        HideAnimated(std::move(onShutdownCompleted), true);
    }

    Engine::CanvasGroup* CanvasGroup();

protected:
    UIBaseAnimated() = default;
    // A copy looks its canvas group up again and runs no animation.
    UIBaseAnimated(const UIBaseAnimated& other) : UIBase(other) {}

private:
    Engine::Sequence Animate(float alpha, float fadeTime);

    Engine::Ref<Engine::CanvasGroup> uiCanvasGroup;
    Engine::Sequence baseTransitionSequence;
};

} // namespace Talvorin
