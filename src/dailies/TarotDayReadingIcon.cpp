/*
 * Draws the day 7 icon and plays its check animation, in the same two steps as the other days:
 * SetRedeemed sets the starting picture, then DoRedeemedEffect fades it over to the checkmark. It
 * has no canvas groups, so each graphic is shown, hidden and faded through its own color. The
 * input block taken when the effect is built is released by the kill handler, whether or not the
 * animation got to its end.
 */
#include "dailies/TarotDayReadingIcon.h"

#include "dailies/RedeemEffects.h"
#include "dailies/TarotDayIcon.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/ReferenceVisitor.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Material.h"
#include "engine/ui/TextLabel.h"
#include "engine/world/ParticleSystem.h"
#include "ui/UIHost.h"

namespace Talvorin {

namespace {

constexpr float kFireworksSeconds = 0.3f;
constexpr float kRevealSeconds = 0.75f;

// Works for images and labels alike. Only the alpha of the color is replaced, so the authored tint
// stays.
template <class G>
void Show(const Engine::Ref<G>& graphic, bool shown, float alpha = 1.0f) {
    if (graphic) {
        Engine::Color c = graphic->color();
        c.a = alpha;
        graphic->SetColor(c);
        graphic->gameObject().SetActive(shown);
    }
}

} // namespace

void TarotDayReadingIcon::VisitReferences(Engine::ReferenceVisitor& visitor) {
    visitor.Visit(bgNormal, bgGlow, bodyText, checkedImage, particleGroup, particleWorldGroup, fireworkParticles,
                  particleTarget);
}

void TarotDayReadingIcon::OnDisable() {
    // Cut short (the popup closed), the kill still brings the fireworks home and the input back.
    if (mEffect.IsActive()) {
        mEffect.Kill(false);
    }
}

void TarotDayReadingIcon::SetRedeemed(bool isRedeemed, const std::string& text, bool wasJustRedeemed) {
    // Everything is hidden first, which also resets each alpha to 1 after an earlier effect; the
    // lines below then turn on one state only.
    Show(bgNormal, false);
    Show(bgGlow, false);
    Show(bodyText, false);
    Show(checkedImage, false);
    // A day just redeemed falls through to the open state, so the effect has a body text and
    // background to fade out.
    if (isRedeemed && !wasJustRedeemed) {
        Show(bgGlow, true);
        Show(checkedImage, true);
        return;
    }
    Show(bgNormal, true);
    Show(bodyText, true);
    if (bodyText) {
        bodyText->SetText(text);
    }
}

Engine::Sequence TarotDayReadingIcon::DoRedeemedEffect() {
    // Kill first: the old effect's handler releases the token held in inputToken, and the request
    // below replaces that token.
    mEffect.Kill(false);
    inputToken = UIHost::Get()->RequestBlockInput();
    holdsBlock = true;
    std::shared_ptr<Engine::Material> dissolve;
    if (auto* image = checkedImage.Get()) {
        dissolve = RedeemEffects::SetUpDissolve(*image, dissolveImage, dissolveMask, dissolveEdge, 1.0f);
    }

    mEffect = Engine::Tweens::Sequence();
    mEffect.AppendCallback([this] {
        if (particleWorldGroup) {
            RedeemEffects::LaunchFireworks(
                *particleWorldGroup, fireworkParticles.Get(),
                Engine::Random::Range(TarotDayIcon::kFireworksMin, TarotDayIcon::kFireworksMax));
        }
        UIHost::Get()->PlaySFX(Engine::Random::Range(0, 2) == 0 ? "flash1" : "flash2");
    });
    mEffect.Append(Engine::DOShakePosition(transform(), kFireworksSeconds, {20, 20, 0}, 10, 90.0f, true));

    mEffect.AppendCallback([this] {
        if (particleTarget) {
            RedeemEffects::FlyCoins(transform(), *particleTarget, false, true);
        }
        UIHost::Get()->PlaySFX("gotRewardSting");
        // Both are activated at alpha 0, ready for the fades below to bring them up without a
        // flash.
        Show(checkedImage, true, 0.0f);
        Show(bgGlow, true, 0.0f);
    });
    // From here the tweens run together for 0.75 s after the 0.3 s shake, about 1.05 s in all.
    // Graphics that aren't set are simply left out.
    if (bodyText) {
        mEffect.Join(Engine::DOFade(*bodyText, 0.0f, kRevealSeconds).OnComplete([this] { Show(bodyText, false); }));
    }
    if (dissolve) {
        mEffect.Join(Engine::DOFloat(dissolve, RedeemEffects::kSliceAmount, 0.0f, kRevealSeconds));
    }
    if (checkedImage) {
        mEffect.Join(Engine::DOFade(*checkedImage, 1.0f, kRevealSeconds));
    }
    if (bgGlow) {
        mEffect.Join(Engine::DOFade(*bgGlow, 1.0f, kRevealSeconds));
    }
    if (bgNormal) {
        mEffect.Join(Engine::DOFade(*bgNormal, 0.0f, kRevealSeconds).OnComplete([this] { Show(bgNormal, false); }));
    }
    mEffect.OnKill([this, dissolve] {
        if (dissolve) {
            dissolve->SetFloat(RedeemEffects::kSliceAmount, 0.0f);
        }
        // Repeated from the fades' own completion steps, because a kill in mid-fade would leave
        // the open graphics half visible.
        Show(bgNormal, false);
        Show(bodyText, false);
        if (particleWorldGroup && particleGroup) {
            RedeemEffects::ReturnFireworks(*particleWorldGroup, *particleGroup);
        }
        // Cleared before the release, so that the same token is not given back twice.
        if (holdsBlock) {
            holdsBlock = false;
            UIHost::Get()->RequestUnblockInput(inputToken);
        }
    });
    return mEffect;
}

} // namespace Talvorin
