/*
 * Both forms go through Apply, which sets the colour or starts a tween to it. The wait is a
 * separate countdown in Tick, not a callback of the tween.
 */
#include "narrative/commands/FadeSprite.h"

#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

namespace Tessel {

void FadeSprite::Apply(float seconds) {
    Engine::Image* image = spriteRenderer.Get();
    if (!image)
        return;
    // An older tween on the picture would keep writing its colour over the new one.
    Engine::Tweens::Kill(image);
    if (seconds <= 0)
        image->SetColor(targetColor);
    else
        Engine::DOColor(*image, targetColor, seconds);
}

void FadeSprite::OnEnter() {
    // Read once, so the tween and the wait use the same length even if the variable changes
    // meanwhile.
    const float seconds = duration.Get();
    Apply(seconds);
    mRemaining = seconds;
    if (!waitUntilFinished || seconds <= 0 || !spriteRenderer)
        Continue();
}

void FadeSprite::Tick(float deltaTime) {
    mRemaining -= deltaTime;
    if (mRemaining <= 0)
        Continue();
}

void FadeSprite::ExecuteFast() { Apply(0); }

void FadeSprite::OnStopExecuting() {
    if (Engine::Image* image = spriteRenderer.Get())
        Engine::Tweens::Kill(image);
}

} // namespace Tessel
