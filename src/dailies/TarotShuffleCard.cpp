/*
 * Runs a card's tap listeners and its endless glow and tilt animations, which are registered under
 * the card's own key so that they can be stopped together.
 */
#include "dailies/TarotShuffleCard.h"

#include <cmath>
#include <numbers>

#include "engine/tween/Tweens.h"

namespace Talvorin {

// Kills by all three keys, as moves and fades are registered apart from the pulse. The weak
// pointers can no longer be locked by now, so the pulse's kill callback leaves the dying card
// alone.
TarotShuffleCard::~TarotShuffleCard() {
    Engine::Tweens::Kill(TweenKey());
    Engine::Tweens::Kill(RectKey());
    Engine::Tweens::Kill(AlphaKey());
}

void TarotShuffleCard::HideAll() {
    HideFront(true);
    HideBack(true);
    HideGlow(true);
    HideButton(true);
}

void TarotShuffleCard::Tap() {
    if (!buttonShown) {
        return;
    }
    // A listener may drop the listeners (the card is taken): call a copy.
    const auto listeners = tapListeners;
    for (const auto& listener : listeners) {
        listener();
    }
}

void TarotShuffleCard::PulseAndRotate() {
    const float glowBefore = glowAlpha;
    // The card must be owned by a shared pointer: otherwise this is empty and the setters below
    // would change nothing.
    const std::weak_ptr<TarotShuffleCard> self = weak_from_this();
    Engine::Tweens::To([this] { return glowAlpha; },
                       [self](float a) {
                           if (auto card = self.lock()) {
                               card->glowAlpha = a;
                           }
                       },
                       0.5f, 1.0f)
        .SetLoops(-1, Engine::LoopType::Yoyo)
        .SetEase(Engine::Ease::Linear)
        .SetTarget(TweenKey())
        .OnKill([self, glowBefore] {
            if (auto card = self.lock()) {
                card->glowAlpha = glowBefore;
            }
        });
    // A wave, not an ease: the tilt goes to +10°, back, to -10° and back each loop.
    Engine::Tweens::To([this] { return rotation; },
                       [self](float r) {
                           if (auto card = self.lock()) {
                               card->rotation = r;
                           }
                       },
                       10.0f, 1.5f)
        .SetRelative()
        .SetLoops(-1, Engine::LoopType::Restart)
        .SetEase([](float t, float d, float, float) {
            // With d = 1.5, t = 0.375 gives 1 (+10°), 0.75 gives 0 and 1.125 gives -1 (-10°). The
            // loop ends at 0 where it began, so Restart shows no jump.
            return d > 0.0f ? std::sin(2.0f * std::numbers::pi_v<float> * t / d) : 0.0f;
        })
        .SetTarget(TweenKey());
}

void TarotShuffleCard::KillPulseAndRotate() { Engine::Tweens::Kill(TweenKey()); }

} // namespace Talvorin
