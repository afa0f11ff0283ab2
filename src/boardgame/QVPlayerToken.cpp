/*
 * Drives one token on the board: it owns the animation set whose frames go into the main image,
 * and it runs the bobbing marker, the meeting exclamation, the glow and the tap. SetupToken comes
 * first and brings all of these to their resting state; UpdateAvatar can later swap the animation
 * set alone. The marker and the exclamation work together, since Alert hides the marker and puts
 * it back when it ends. Shutdown stops the tap, the marker and the animation.
 */
#include "boardgame/QVPlayerToken.h"

#include "boardgame/OnceCallback.h"
#include "boardgame/QVAnimationSet.h"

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

// Written out because the animation set is held by a unique_ptr and cannot be copied. The player,
// the running bob and the remembered marker height stay at their defaults in the copy.
QVPlayerToken::QVPlayerToken(const QVPlayerToken& other)
    : Cloneable(other), mainToken(other.mainToken), hoverIcon(other.hoverIcon), mainButton(other.mainButton),
      glowImage(other.glowImage), exclamationText(other.exclamationText) {}

QVPlayerToken::~QVPlayerToken() = default;

void QVPlayerToken::VisitReferences(Engine::ReferenceVisitor& visitor) {
    visitor.Visit(mainToken, hoverIcon, mainButton, glowImage, exclamationText);
}

void QVPlayerToken::SetupToken(std::unique_ptr<QVAnimationSet> animations, std::shared_ptr<Engine::Sprite> glow,
                               BoardGamePlayer* player) {
    mPlayer = player;
    UpdateAvatar(std::move(animations));
    if (mainToken) {
        mainToken->SetPreserveAspect(true);
    }
    EnableTap(false, {});
    EnableGlow(false);
    SetGlowSprite(std::move(glow));
    if (exclamationText) {
        exclamationText->gameObject().SetActive(false);
    }
    Hover(false);
}

void QVPlayerToken::UpdateAvatar(std::unique_ptr<QVAnimationSet> animations) {
    // The old set is cleared before it is destroyed, as its frame callback points at this token.
    if (mAnimations) {
        mAnimations->Clear();
    }
    mAnimations = std::move(animations);
    if (!mAnimations) {
        return;
    }
    // Gives the token a picture before any clip plays. With a null set this is never reached and
    // the last sprite stays on show.
    UpdateSprite(mAnimations->GetDefaultFrame());
    mAnimations->Setup(this, [this](const std::shared_ptr<Engine::Sprite>& sprite) { UpdateSprite(sprite); });
}

void QVPlayerToken::SetAnimation(ClipType clip) {
    if (mAnimations) {
        mAnimations->Play(clip);
    }
}

QVPlayerToken::ClipType QVPlayerToken::Animation() const {
    return mAnimations && mAnimations->CurrentClip() ? mAnimations->CurrentClip()->type : ClipType::None;
}

void QVPlayerToken::UpdateSprite(const std::shared_ptr<Engine::Sprite>& sprite) {
    if (mainToken) {
        mainToken->SetSprite(sprite);
    }
}

void QVPlayerToken::Hover(bool enable) {
    if (!hoverIcon) {
        return;
    }
    // The bob must stop before the position is restored, or it could move the icon again. Calling
    // Hover(true) twice therefore restarts the bob instead of stacking a second one.
    mHover.Kill();
    // Back to its place first: a bob stopped mid-swing leaves it off.
    if (auto* rect = dynamic_cast<Engine::RectTransform*>(&hoverIcon->transform())) {
        // The resting height is taken once, on the first call, before this class has started a
        // bob. If it is 80 and a later bob is stopped at 91, the icon goes back to 80 rather than
        // drifting upwards call by call.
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

// Remembers whether the marker was showing, so that a token without one does not gain it
// afterwards. The label is hidden and the marker restored before `onDone` runs, so the callback
// sees the token in its normal state.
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
        // With no label to animate, `onDone` runs at once, before Alert returns.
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
    // Fade-in and punch start together, and the fade-out is appended after the longer of them. The
    // whole alert takes 0.6 + 0.3 = 0.9 seconds when it lands on the player and 0.4 + 0.3 = 0.7
    // otherwise.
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
    // Old listeners go on every call, so one tap never runs callbacks from earlier choices. When
    // tapping is disabled, `callBack` is ignored.
    mainButton->onClick.RemoveAllListeners();
    if (tapEnabled && callBack) {
        mainButton->onClick.AddListener(std::move(callBack));
    }
}

void QVPlayerToken::EnableGlow(bool enable) {
    if (glowImage) {
        glowImage->gameObject().SetActive(enable);
    }
}

void QVPlayerToken::SetGlowSprite(std::shared_ptr<Engine::Sprite> sprite) {
    if (glowImage) {
        glowImage->SetSprite(std::move(sprite));
    }
}

void QVPlayerToken::FlipYAxis(bool flip) {
    if (!mainToken) {
        return;
    }
    auto& t = mainToken->transform();
    auto scale = t.localScale();
    // Mirrors left to right by the sign of the x scale, which Flipped reads back. The value is set
    // to exactly 1 or -1, so any other x scale on the image is lost.
    scale.x = flip ? -1.0f : 1.0f;
    t.SetLocalScale(scale);
}

bool QVPlayerToken::Flipped() const { return mainToken && mainToken->transform().localScale().x < 0; }

void QVPlayerToken::Shutdown() {
    EnableTap(false, {});
    // The bob is tied to the icon's object, so the Kill below, which targets the token's own
    // object, would not stop it.
    Hover(false);
    if (mAnimations) {
        mAnimations->Clear();
    }
    Engine::Tweens::Kill(&gameObject());
}

} // namespace Talvorin
