/*
 * Plays an encounter scene as one tween sequence at a time, held in mRunning, over the parts wired
 * in from outside. Enter (one character) and Meet (two) go through Show, which resets the stage,
 * then build an entrance; Say and Speak change the texts while the scene stands, and Exit slides
 * the characters out and hides the stage. Entrances and exits are started by Run, so a scene cut
 * short still reports to its caller. A tap awaited by Speak is different: Exit and Stop drop it
 * without calling back.
 */
#include "boardgame/BoardGameEncounterStage.h"

#include "boardgame/BoardGameSound.h"
#include "boardgame/OnceCallback.h"
#include "core/app/UITemplateKit.h"
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"

namespace Talvorin {

namespace {
constexpr const char* kTweenId = "boardgame";
}

// A new Ref part has to be added to this list too, or the visitor will not reach it.
void BoardGameEncounterStage::VisitReferences(Engine::ReferenceVisitor& visitor) {
    visitor.Visit(group, background, portrait, portraitLeft, continueButton, nameLabel, lineLabel);
}

bool BoardGameEncounterStage::Showing() const { return gameObject().activeSelf(); }

// Keeps the sequence in mRunning so that the next Show, Exit or Stop can kill it, and ties onDone
// to its end.
void BoardGameEncounterStage::Run(Engine::Sequence sequence, std::function<void()> onDone) {
    mRunning = sequence;
    // Killed (the page closing mid-scene) or completed, the caller hears of it once.
    auto finish = OnceCallback(std::move(onDone));
    sequence.SetId(kTweenId).OnComplete(finish).OnKill(finish);
}

void BoardGameEncounterStage::Show(std::shared_ptr<Engine::Sprite> place, const std::string& name,
                                   const std::string& line) {
    // Kill before activating: if an Exit is still running, its end callback switches this object
    // off, which would hide the new scene if it came later.
    mRunning.Kill();
    gameObject().SetActive(true);
    gameObject().SetAsLastSibling();
    if (background) {
        background->SetSprite(std::move(place));
    }
    if (nameLabel) {
        nameLabel->SetText(name);
    }
    if (lineLabel) {
        lineLabel->SetText(line);
    }
}

void BoardGameEncounterStage::Enter(std::shared_ptr<Engine::Sprite> place, Layers character, const std::string& name,
                                    const std::string& line, std::function<void()> onShown) {
    Show(std::move(place), name, line);
    BoardGameSound::Effect(BoardGameSound::Data().whooshClip);
    // A Meet before this may have left the second character on stage; Enter shows one only.
    if (portraitLeft) {
        portraitLeft->gameObject().SetActive(false);
    }
    // Appended steps run one after the other: the fade takes 0 to 0.5 s, the slide 0.5 to 0.8 s.
    // Without a group the slide starts at 0.
    auto sequence = Engine::Tweens::Sequence();
    if (group) {
        group->alpha = 0.0f;
        sequence.Append(Engine::DOFade(*group, 1.0f, kFadeSeconds));
    }
    if (portrait) {
        portrait->transform().SetLocalScale({1, 1, 1});
        portrait->SetSprites(character);
        auto& t = UITemplateKit::Rect(portrait->gameObject());
        // Only x is animated; the height set in the layout is kept.
        t.SetAnchoredPosition({kOffscreenX, t.anchoredPosition().y});
        sequence.Append(Engine::DOAnchorPosX(t, 0.0f, kSlideSeconds).SetEase(Engine::Ease::OutQuad));
    }
    Run(sequence, std::move(onShown));
}

// An empty layer list keeps the current portrait. The name label is not touched here, so it keeps
// the name Enter gave it.
void BoardGameEncounterStage::Say(Layers character, const std::string& line) {
    if (portrait && !character.empty()) {
        portrait->SetSprites(character);
    }
    if (lineLabel) {
        lineLabel->SetText(line);
    }
}

void BoardGameEncounterStage::Meet(std::shared_ptr<Engine::Sprite> place, Layers left, Layers right, bool leftInFront,
                                   std::function<void()> onShown) {
    Show(std::move(place), "", "");
    auto sequence = Engine::Tweens::Sequence();
    if (group) {
        group->alpha = 0.0f;
        sequence.Append(Engine::DOFade(*group, 1.0f, kFadeSeconds));
    }
    // Both characters are inserted at this same time, once the fade is over, so they slide
    // together from 0.5 to 0.8 s; two appends would bring them in one after the other.
    const float entrance = group ? kFadeSeconds : 0.0f;
    auto bringIn = [&](ImageGroup* image, const Layers& sprites, float from, float to, bool mirror) {
        if (!image) {
            return;
        }
        image->gameObject().SetActive(true);
        image->SetSprites(sprites);
        // A negative x scale mirrors the picture, which turns the left character to face the right
        // one.
        image->transform().SetLocalScale({mirror ? -1.0f : 1.0f, 1, 1});
        auto& t = UITemplateKit::Rect(image->gameObject());
        t.SetAnchoredPosition({from, t.anchoredPosition().y});
        sequence.Insert(entrance, Engine::DOAnchorPosX(t, to, kSlideSeconds).SetEase(Engine::Ease::OutQuad));
    };
    // The right character goes from 900 to 250 and the left from -900 to -250, so they end 500
    // apart around the centre.
    bringIn(portrait.Get(), right, kOffscreenX, kPairX, false);
    bringIn(portraitLeft.Get(), left, -kOffscreenX, -kPairX, true);
    if (portrait && portraitLeft) {
        (leftInFront ? portraitLeft : portrait)->gameObject().SetAsLastSibling();
        // The line's panel stays over both.
        if (lineLabel) {
            lineLabel->transform().parent()->gameObject().SetAsLastSibling();
        }
    }
    Run(sequence, std::move(onShown));
}

void BoardGameEncounterStage::Speak(const std::string& name, const std::string& line, std::function<void()> onTapped) {
    if (nameLabel) {
        nameLabel->SetText(name);
    }
    if (lineLabel) {
        lineLabel->SetText(line);
    }
    auto done = OnceCallback(std::move(onTapped));
    if (!continueButton) {
        done();
        return;
    }
    auto& button = *continueButton;
    button.gameObject().SetActive(true);
    button.gameObject().SetAsLastSibling();
    // Drops the listener of an earlier line that was never tapped; otherwise one tap would answer
    // both.
    button.onClick.RemoveAllListeners();
    Engine::Ref<Engine::Button> ref = &button;
    button.onClick.AddListener([ref, done] {
        // The button is put away before done() runs, because done() may call Speak for the next
        // line, which shows it again; hiding it afterwards would leave that line without a tap
        // target.
        if (ref) {
            ref->onClick.RemoveAllListeners();
            ref->gameObject().SetActive(false);
        }
        done();
    });
}

bool BoardGameEncounterStage::WaitingForTap() const {
    return Showing() && continueButton && continueButton->gameObject().activeSelf();
}

void BoardGameEncounterStage::Exit(std::function<void()> onDone) {
    mRunning.Kill();
    BoardGameSound::Effect(BoardGameSound::Data().whooshClip);
    if (continueButton) {
        continueButton->onClick.RemoveAllListeners();
        continueButton->gameObject().SetActive(false);
    }
    auto sequence = Engine::Tweens::Sequence();
    if (portrait) {
        sequence.Append(Engine::DOAnchorPosX(UITemplateKit::Rect(portrait->gameObject()), kOffscreenX, kSlideSeconds));
    }
    // The left slide is inserted at 0 to run alongside the right one; the fade is then appended
    // after both, from 0.3 to 0.8 s.
    if (portraitLeft && portraitLeft->gameObject().activeSelf()) {
        sequence.Insert(
            0, Engine::DOAnchorPosX(UITemplateKit::Rect(portraitLeft->gameObject()), -kOffscreenX, kSlideSeconds));
    }
    if (group) {
        sequence.Append(Engine::DOFade(*group, 0.0f, kFadeSeconds));
    }
    Engine::Ref<Engine::GameObject> self = &gameObject();
    // Hides the stage before onDone, so a caller that opens another scene from there does not have
    // it switched off again. The Ref covers a stage destroyed meanwhile: onDone still runs.
    Run(sequence, [self, onDone = std::move(onDone)] {
        if (self) {
            self->SetActive(false);
        }
        if (onDone) {
            onDone();
        }
    });
}

// Ends the scene at once, without the exit slide; killing the sequence still reports to the caller
// waiting on it.
void BoardGameEncounterStage::Stop() {
    mRunning.Kill();
    if (continueButton) {
        continueButton->onClick.RemoveAllListeners();
        continueButton->gameObject().SetActive(false);
    }
    gameObject().SetActive(false);
}

} // namespace Talvorin
