/*
 * Draws one day icon in its open or checked state and plays the change between them. SetRedeemed
 * puts up the starting picture; for a day that was just checked in that is still the open one, so
 * that DoRedeemedEffect has something to fade out. The effect blocks input when it is built and
 * gives it back through its kill handler, which also brings the fireworks home. The halo turns in
 * Update only while its image is active.
 */
#include "dailies/TarotDayIcon.h"

#include "dailies/RedeemEffects.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/ReferenceVisitor.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Material.h"
#include "engine/ui/TextLabel.h"
#include "engine/world/ParticleSystem.h"
#include "runtime/Format.h"
#include "ui/GameOverlay.h"
#include "ui/UIHost.h"

namespace Talvorin {

namespace {

constexpr float kHaloDegreesPerSecond = 15.0f;
constexpr float kFireworksSeconds = 0.3f;
constexpr float kRevealSeconds = 0.75f;
constexpr float kHaloSeconds = 0.5f;

void Show(const Engine::Ref<Engine::CanvasGroup>& group, bool shown) {
    if (group) {
        // Alpha is reset even when hiding, because the effect leaves the open group at 0; without
        // this a reused icon would come back invisible.
        group->alpha = 1.0f;
        group->gameObject().SetActive(shown);
    }
}

void Show(const Engine::Ref<Engine::Image>& image, bool shown) {
    if (image) {
        image->gameObject().SetActive(shown);
    }
}

} // namespace

void TarotDayIcon::VisitReferences(Engine::ReferenceVisitor& visitor) {
    visitor.Visit(dayText, glowImage, checkedGroup, checkedBgGlow, checkedBgNormal, checkedImage, checkHighlightedImage,
                  uncheckedGroup, coinText, particleGroup, particleWorldGroup, fireworkParticles);
}

void TarotDayIcon::Update() {
    if (glowImage && glowImage->gameObject().activeSelf()) {
        auto& t = glowImage->transform();
        // The step is scaled by the frame time, so the speed doesn't depend on the frame rate: at
        // 15 degrees a second a full turn takes 24 seconds.
        const float z = t.localEulerAngles().z + kHaloDegreesPerSecond * Engine::Time::DeltaTime();
        t.SetLocalEulerAngles({0, 0, z});
    }
}

void TarotDayIcon::OnDisable() {
    // Cut short (the popup closed), the kill still brings the fireworks home and the input back.
    if (mEffect.IsActive()) {
        mEffect.Kill(false);
    }
}

// The glowing and the normal pair exclude each other: the glowing one belongs to the day just
// checked in, the normal one to earlier days.
void TarotDayIcon::ShowChecked(bool highlighted) {
    Show(checkedBgGlow, highlighted);
    Show(checkHighlightedImage, highlighted);
    Show(checkedBgNormal, !highlighted);
    Show(checkedImage, !highlighted);
}

void TarotDayIcon::SetRedeemed(int dayIndex, int coins, bool isRedeemed, bool wasJustRedeemed) {
    if (dayText) {
        // The index counts from zero, so index 0 reads "DAY 1".
        dayText->SetText(Runtime::Format("DAY {0}", dayIndex + 1));
    }
    Show(checkedGroup, false);
    Show(uncheckedGroup, false);
    if (glowImage) {
        glowImage->gameObject().SetActive(false);
    }
    // A day just redeemed is still drawn open here, coins included; the effect then reveals the
    // checkmark.
    if (!isRedeemed || wasJustRedeemed) {
        Show(uncheckedGroup, true);
        if (coinText) {
            coinText->SetText(Runtime::Format("COINS {0}", coins));
        }
    } else {
        Show(checkedGroup, true);
        ShowChecked(false);
    }
}

Engine::Sequence TarotDayIcon::DoRedeemedEffect() {
    // A running effect must be killed before the new block is requested: its kill handler releases
    // the token in inputToken, which the next line overwrites. In the other order the old block
    // would never be released.
    mEffect.Kill(false);
    inputToken = UIHost::Get()->RequestBlockInput();
    holdsBlock = true;
    std::shared_ptr<Engine::Material> dissolve;
    if (auto* image = checkHighlightedImage.Get()) {
        // The dissolve starts at 1 and is tweened down to 0 during the reveal. Without the image
        // it stays null and its steps are left out.
        dissolve = RedeemEffects::SetUpDissolve(*image, dissolveImage, dissolveMask, dissolveEdge, 1.0f);
    }

    mEffect = Engine::Tweens::Sequence();
    mEffect.AppendCallback([this] {
        if (particleWorldGroup) {
            RedeemEffects::LaunchFireworks(*particleWorldGroup, fireworkParticles.Get(),
                                           Engine::Random::Range(kFireworksMin, kFireworksMax));
        }
        UIHost::Get()->PlaySFX(Engine::Random::Range(0, 2) == 0 ? "flash1" : "flash2");
    });
    mEffect.Append(Engine::DOShakePosition(transform(), kFireworksSeconds, {20, 20, 0}, 10, 90.0f, true));

    mEffect.AppendCallback([this] {
        if (auto* overlay = GameOverlay::Instance(); overlay && overlay->coinTarget) {
            RedeemEffects::FlyCoins(transform(), *overlay->coinTarget, true, false);
        }
        if (checkedGroup) {
            // The group is made transparent before it is activated, so the checkmark doesn't flash
            // up at full strength ahead of its fade.
            checkedGroup->alpha = 0.0f;
            checkedGroup->gameObject().SetActive(true);
        }
        ShowChecked(true);
    });
    // The joined tweens run side by side after the 0.3 s shake, from 0.3 s to 1.05 s. The halo
    // then fades in for another 0.5 s, which ends the effect at about 1.55 s.
    if (uncheckedGroup) {
        mEffect.Join(Engine::DOFade(*uncheckedGroup, 0.0f, kRevealSeconds).OnComplete([this] {
            if (uncheckedGroup) {
                uncheckedGroup->gameObject().SetActive(false);
            }
        }));
    }
    if (checkedGroup) {
        mEffect.Join(Engine::DOFade(*checkedGroup, 1.0f, kRevealSeconds));
    }
    if (dissolve) {
        mEffect.Join(Engine::DOFloat(dissolve, RedeemEffects::kSliceAmount, 0.0f, kRevealSeconds));
    }

    if (glowImage) {
        mEffect.AppendCallback([this] {
            UIHost::Get()->PlaySFX("gotRewardSting");
            // This runs long after the sequence was built, so the reference is checked again.
            if (glowImage) {
                Engine::Color c = glowImage->color();
                c.a = 0.0f;
                glowImage->SetColor(c);
                glowImage->gameObject().SetActive(true);
            }
        });
        mEffect.Append(Engine::DOFade(*glowImage, 1.0f, kHaloSeconds));
    }
    // Capturing the dissolve keeps the material alive until the kill, where the slice is set to
    // its end value in case the tween was cut short.
    mEffect.OnKill([this, dissolve] {
        if (dissolve) {
            dissolve->SetFloat(RedeemEffects::kSliceAmount, 0.0f);
        }
        Finish();
    });
    return mEffect;
}

void TarotDayIcon::Finish() {
    if (uncheckedGroup) {
        uncheckedGroup->gameObject().SetActive(false);
    }
    if (particleWorldGroup && particleGroup) {
        RedeemEffects::ReturnFireworks(*particleWorldGroup, *particleGroup);
    }
    // The flag makes sure that one request is released just once, however often this is called.
    if (holdsBlock) {
        holdsBlock = false;
        UIHost::Get()->RequestUnblockInput(inputToken);
    }
}

} // namespace Talvorin
