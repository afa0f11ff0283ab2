/*
 * Apply walks the targets and sets or tweens each one's alpha or colour; the normal form passes
 * the duration and the fast form passes 0. Tick counts the wait by itself, so missing targets do
 * not change its length. Stopping the command kills the tweens on the targets.
 */
#include "narrative/commands/FadeUI.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace Tessel {

void FadeUI::Apply(float seconds) {
    for (const Engine::Ref<Engine::GameObject>& target : targetObjects) {
        Engine::GameObject* object = target.Get();
        if (!object)
            continue;
        auto* group = object->GetComponent<Engine::CanvasGroup>();
        // In Alpha mode the group stands for the whole object and its graphics are left alone.
        // Color mode ignores the group.
        if (fadeMode == FadeMode::Alpha && group) {
            Engine::Tweens::Kill(group);
            if (seconds <= 0)
                group->alpha = targetAlpha;
            else
                Engine::DOFade(*group, targetAlpha, seconds);
            continue;
        }
        for (Engine::Graphic* graphic : object->GetComponents<Engine::Graphic>()) {
            Engine::Tweens::Kill(graphic);
            // Starting from the present colour lets Alpha mode change the opacity only: (1, 0, 0,
            // 1) with a targetAlpha of 0 ends at (1, 0, 0, 0). Color mode takes its alpha from
            // targetColor.
            Engine::Color end = graphic->color();
            if (fadeMode == FadeMode::Alpha)
                end.a = targetAlpha;
            else
                end = targetColor;
            if (seconds <= 0)
                graphic->SetColor(end);
            else
                Engine::DOColor(*graphic, end, seconds);
        }
    }
}

void FadeUI::OnEnter() {
    Apply(duration);
    mRemaining = duration;
    if (!waitUntilFinished || duration <= 0)
        Continue();
}

void FadeUI::Tick(float deltaTime) {
    mRemaining -= deltaTime;
    if (mRemaining <= 0)
        Continue();
}

void FadeUI::ExecuteFast() { Apply(0); }

void FadeUI::OnStopExecuting() {
    // The objects are looked up again because one may have been destroyed during the fade. Group
    // and graphics are both cleared, whatever the mode.
    for (const Engine::Ref<Engine::GameObject>& target : targetObjects) {
        Engine::GameObject* object = target.Get();
        if (!object)
            continue;
        if (auto* group = object->GetComponent<Engine::CanvasGroup>())
            Engine::Tweens::Kill(group);
        for (Engine::Graphic* graphic : object->GetComponents<Engine::Graphic>())
            Engine::Tweens::Kill(graphic);
    }
}

} // namespace Tessel
