#include "dailies/TarotDayReadingIcon.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/ReferenceVisitor.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "ui/UIHost.h"

namespace Talvorin {

namespace {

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
    visitor.Visit(bgNormal, bgGlow, bodyText, checkedImage);
}

void TarotDayReadingIcon::OnDisable() {
    if (mEffect.IsActive()) {
        mEffect.Kill(true);
    }
}

void TarotDayReadingIcon::SetRedeemed(bool isRedeemed, const std::string& text, bool wasJustRedeemed) {
    Show(bgNormal, false);
    Show(bgGlow, false);
    Show(bodyText, false);
    Show(checkedImage, false);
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
    inputToken = UIHost::Get()->RequestBlockInput();
    holdsBlock = true;
    mEffect = Engine::Tweens::Sequence();
    mEffect.AppendCallback([] { UIHost::Get()->PlaySFX(Engine::Random::Range(0, 2) == 0 ? "flash1" : "flash2"); });
    mEffect.Append(Engine::DOShakePosition(transform(), 0.3f, {20, 20, 0}, 10, 90.0f));
    if (bodyText) {
        mEffect.Append(Engine::DOFade(*bodyText, 0.0f, 0.75f));
    }
    mEffect.JoinCallback([this] {
        UIHost::Get()->PlaySFX("gotRewardSting");
        Show(checkedImage, true, 0.0f);
        Show(bgGlow, true, 0.0f);
    });
    if (checkedImage) {
        mEffect.Join(Engine::DOFade(*checkedImage, 1.0f, 0.75f));
    }
    if (bgGlow) {
        mEffect.Join(Engine::DOFade(*bgGlow, 1.0f, 0.75f));
    }
    if (bgNormal) {
        mEffect.Join(Engine::DOFade(*bgNormal, 0.0f, 0.75f));
    }
    mEffect.OnKill([this] {
        Show(bgNormal, false);
        Show(bodyText, false);
        if (holdsBlock) {
            holdsBlock = false;
            UIHost::Get()->RequestUnblockInput(inputToken);
        }
    });
    return mEffect;
}

} // namespace Talvorin
