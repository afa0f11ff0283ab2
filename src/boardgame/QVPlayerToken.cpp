#include "boardgame/QVPlayerToken.h"

#include "boardgame/OnceCallback.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"

namespace Talvorin {

namespace {
constexpr const char* kTweenId = "boardgame";
}

void QVPlayerToken::VisitReferences(Engine::ReferenceVisitor& visitor) {
    visitor.Visit(mainToken, hoverIcon, mainButton, exclamationText);
}

void QVPlayerToken::SetupToken(std::shared_ptr<Engine::Sprite> sprite, BoardGamePlayer* player) {
    mPlayer = player;
    if (mainToken) {
        mainToken->SetSprite(std::move(sprite));
        mainToken->SetPreserveAspect(true);
    }
    EnableTap(false, {});
    if (exclamationText) {
        exclamationText->gameObject().SetActive(false);
    }
    Hover(false);
    SetAnimation(ClipType::Idle);
}

void QVPlayerToken::SetAnimation(ClipType clip) {
    if (clip == mClip) {
        return;
    }
    mClip = clip;
    mWalk.Kill();
    if (!mainToken) {
        return;
    }
    auto* rect = dynamic_cast<Engine::RectTransform*>(&mainToken->transform());
    if (rect) {
        rect->SetAnchoredPosition({rect->anchoredPosition().x, 0});
    }
    auto& picture = mainToken->transform();
    // The walk is a hop in step with the board's pace; idle stands still.
    if (clip == ClipType::Walk) {
        mWalk = Engine::DOLocalBob(picture, 10.0f, 0.35f).SetId(kTweenId).SetTarget(&mainToken->gameObject());
    }
}

void QVPlayerToken::Hover(bool enable) {
    if (!hoverIcon) {
        return;
    }
    mHover.Kill();
    // Back to its place first: a bob stopped mid-swing leaves it off.
    if (auto* rect = dynamic_cast<Engine::RectTransform*>(&hoverIcon->transform())) {
        if (!mHoverY) {
            mHoverY = rect->anchoredPosition().y;
        }
        rect->SetAnchoredPosition({rect->anchoredPosition().x, *mHoverY});
    }
    hoverIcon->SetActive(enable);
    if (enable) {
        mHover = Engine::DOLocalBob(hoverIcon->transform(), 16.0f, 1.5f).SetId(kTweenId).SetTarget(hoverIcon.Get());
    }
}

bool QVPlayerToken::Hovering() const { return hoverIcon && hoverIcon->activeSelf(); }

void QVPlayerToken::Alert(bool landsOnPlayer, std::function<void()> onDone) {
    const bool hovered = Hovering();
    Hover(false);
    auto finish = [this, hovered, onDone = std::move(onDone)] {
        if (exclamationText) {
            exclamationText->gameObject().SetActive(false);
        }
        if (hovered) {
            Hover(true);
        }
        if (onDone) {
            onDone();
        }
    };
    if (!exclamationText) {
        finish();
        return;
    }
    auto& label = *exclamationText;
    label.gameObject().SetActive(true);
    auto colour = label.color();
    colour.a = 0.0f;
    label.SetColor(colour);
    label.transform().SetLocalScale({1, 1, 1});
    Engine::Tweens::Kill(&label.gameObject());
    auto sequence = Engine::Tweens::Sequence();
    sequence.Insert(0, Engine::DOFade(label, 1.0f, 0.1f));
    sequence.Insert(0, Engine::DOPunchScale(label.transform(), {1, 0.5f, 0}, landsOnPlayer ? 0.6f : 0.4f, 0, 0));
    sequence.Append(Engine::DOFade(label, 0.0f, 0.3f));
    sequence.SetId(kTweenId).SetTarget(&label.gameObject());
    // Killed with its token (a page that closes mid-alert) it still lets the game go on.
    auto run = OnceCallback(std::move(finish));
    sequence.OnComplete(run).OnKill(run);
}

void QVPlayerToken::EnableTap(bool tapEnabled, std::function<void()> callBack) {
    // An untappable token lets taps through to the node under it.
    if (mainToken) {
        mainToken->SetRaycastTarget(tapEnabled);
    }
    if (!mainButton) {
        return;
    }
    mainButton->SetInteractable(tapEnabled);
    mainButton->onClick.RemoveAllListeners();
    if (tapEnabled && callBack) {
        mainButton->onClick.AddListener(std::move(callBack));
    }
}

void QVPlayerToken::FlipYAxis(bool flip) {
    if (!mainToken) {
        return;
    }
    auto& t = mainToken->transform();
    auto scale = t.localScale();
    scale.x = flip ? -1.0f : 1.0f;
    t.SetLocalScale(scale);
}

bool QVPlayerToken::Flipped() const { return mainToken && mainToken->transform().localScale().x < 0; }

void QVPlayerToken::Shutdown() {
    EnableTap(false, {});
    Hover(false);
    mWalk.Kill();
    mClip = ClipType::None;
    Engine::Tweens::Kill(&gameObject());
}

} // namespace Talvorin
