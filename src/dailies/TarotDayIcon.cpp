#include "dailies/TarotDayIcon.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/ReferenceVisitor.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "runtime/Format.h"
#include "ui/UIHost.h"

namespace Talvorin {

namespace {

constexpr float kHaloDegreesPerSecond = 15.0f;

void Show(const Engine::Ref<Engine::CanvasGroup>& group, bool shown) {
    if (group) {
        group->alpha = 1.0f;
        group->gameObject().SetActive(shown);
    }
}

} // namespace

void TarotDayIcon::VisitReferences(Engine::ReferenceVisitor& visitor) {
    visitor.Visit(dayText, glowImage, checkedGroup, uncheckedGroup, coinText);
}

void TarotDayIcon::Update() {
    if (glowImage && glowImage->gameObject().activeSelf()) {
        auto& t = glowImage->transform();
        const float z = t.localEulerAngles().z + kHaloDegreesPerSecond * Engine::Time::DeltaTime();
        t.SetLocalEulerAngles({0, 0, z});
    }
}

void TarotDayIcon::OnDisable() {
    // A killed animation still gives its input block back.
    if (mEffect.IsActive()) {
        mEffect.Kill(true);
    }
}

void TarotDayIcon::SetRedeemed(int dayIndex, int coins, bool isRedeemed, bool wasJustRedeemed) {
    if (dayText) {
        dayText->SetText(Runtime::Format("DAY {0}", dayIndex + 1));
    }
    Show(checkedGroup, false);
    Show(uncheckedGroup, false);
    if (glowImage) {
        glowImage->gameObject().SetActive(false);
    }
    if (!isRedeemed || wasJustRedeemed) {
        Show(uncheckedGroup, true);
        if (coinText) {
            coinText->SetText(Runtime::Format("COINS {0}", coins));
        }
    } else {
        Show(checkedGroup, true);
    }
}

Engine::Sequence TarotDayIcon::DoRedeemedEffect() {
    inputToken = UIHost::Get()->RequestBlockInput();
    holdsBlock = true;
    mEffect = Engine::Tweens::Sequence();
    mEffect.AppendCallback([] { UIHost::Get()->PlaySFX(Engine::Random::Range(0, 2) == 0 ? "flash1" : "flash2"); });
    mEffect.Append(Engine::DOShakePosition(transform(), 0.3f, {20, 20, 0}, 10, 90.0f));
    if (uncheckedGroup) {
        mEffect.Append(Engine::DOFade(*uncheckedGroup, 0.0f, 0.75f));
    }
    if (checkedGroup) {
        mEffect.JoinCallback([this] {
            if (checkedGroup) {
                checkedGroup->alpha = 0.0f;
                checkedGroup->gameObject().SetActive(true);
            }
        });
        mEffect.Join(Engine::DOFade(*checkedGroup, 1.0f, 0.75f));
    }
    if (glowImage) {
        mEffect.AppendCallback([this] {
            UIHost::Get()->PlaySFX("gotRewardSting");
            if (glowImage) {
                Engine::Color c = glowImage->color();
                c.a = 0.0f;
                glowImage->SetColor(c);
                glowImage->gameObject().SetActive(true);
            }
        });
        mEffect.Append(Engine::DOFade(*glowImage, 1.0f, 0.5f));
    }
    mEffect.OnKill([this] {
        if (uncheckedGroup) {
            uncheckedGroup->gameObject().SetActive(false);
        }
        if (holdsBlock) {
            holdsBlock = false;
            UIHost::Get()->RequestUnblockInput(inputToken);
        }
    });
    return mEffect;
}

} // namespace Talvorin
