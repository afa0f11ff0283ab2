/*
 * Fades a screen's canvas group while its scale swells once, for showing and for hiding.
 * ShowAnimated and HideAnimated both go through Animate, which builds one sequence and keeps it in
 * baseTransitionSequence, then append their own last step to it. A new transition or Shutdown
 * kills the one still running.
 */
#include "ui/UIBaseAnimated.h"

#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace Talvorin {
namespace {

constexpr float kPunchTime = 0.3f;
constexpr float kPunch = 0.1f;
constexpr float kElasticity = 0.2f;

} // namespace

// Looked up on first use and cached; while none is found, the next call searches again.
Engine::CanvasGroup* UIBaseAnimated::CanvasGroup() {
    if (!uiCanvasGroup)
        uiCanvasGroup = GetComponent<Engine::CanvasGroup>();
    return uiCanvasGroup.Get();
}

void UIBaseAnimated::Shutdown() {
    baseTransitionSequence.Kill();
    baseTransitionSequence = {};
}

Engine::Sequence UIBaseAnimated::Animate(float alpha, float fadeTime) {
    // Ends the earlier transition first, or two sequences would write the same alpha and scale.
    baseTransitionSequence.Kill();
    auto group = uiCanvasGroup;
    // Takes no input during either animation; only the last step of ShowAnimated turns it back on.
    if (group)
        group->interactable = false;
    Engine::Ref<Engine::Transform> target = &transform();
    const Engine::Vector3 start = transform().localScale();
    auto sequence = Engine::Tweens::Sequence();
    sequence
        .Insert(0, Engine::Tweens::To([group] { return group ? group->alpha : 0.0f; },
                                      [group](float a) {
                                          if (group)
                                              group->alpha = a;
                                      },
                                      alpha, fadeTime))
        // Without vibrato the punch swells once and settles back, overshooting by the elasticity.
        .Insert(0, Engine::Tweens::Virtual(0.0f, 1.0f, kPunchTime, [target, start](float t) {
                    if (!target)
                        return;
                    // At t = 0.5 the sine is 1 and the damping 1 - 0.2 * 0.5 = 0.9, so x and y
                    // grow by 0.1 * 0.9 = 0.09; at t = 1 the sine is back at 0 and so is the
                    // swell.
                    const float swell = std::sin(t * std::numbers::pi_v<float>) * (1.0f - kElasticity * t);
                    target->SetLocalScale({start.x + kPunch * swell, start.y + kPunch * swell, start.z});
                }));
    if (const std::string id = GetTweenId(); !id.empty())
        sequence.SetId(id);
    Engine::Ref<UIBaseAnimated> self = this;
    sequence.OnKill([self] {
        if (self)
            self->baseTransitionSequence = {};
    });
    baseTransitionSequence = sequence;
    return sequence;
}

void UIBaseAnimated::ShowAnimated(std::function<void()> onShowCompleted) {
    Show();
    Engine::Tweens::Kill(static_cast<const void*>(&transform()));
    // Called for its side effect: it fills uiCanvasGroup, which Animate reads directly.
    CanvasGroup();
    if (uiCanvasGroup)
        uiCanvasGroup->alpha = 0.0f;
    auto group = uiCanvasGroup;
    Animate(1.0f, 0.3f).AppendCallback([group, onShowCompleted = std::move(onShowCompleted)] {
        if (group)
            group->interactable = true;
        if (onShowCompleted)
            onShowCompleted();
    });
}

void UIBaseAnimated::HideAnimated(std::function<void()> onHideCompleted, bool bShutDownAfterHide) {
    CanvasGroup();
    Engine::Ref<UIBaseAnimated> self = this;
    Animate(0.0f, 0.2f).AppendCallback([self, bShutDownAfterHide, onHideCompleted = std::move(onHideCompleted)] {
        if (onHideCompleted)
            onHideCompleted();
        // The callback ran first, with the screen still active, and may have destroyed it, so the
        // reference is checked only now.
        if (!self)
            return;
        self->Hide();
        if (bShutDownAfterHide)
            self->Shutdown();
    });
}

} // namespace Talvorin
