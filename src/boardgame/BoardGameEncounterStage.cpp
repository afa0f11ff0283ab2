#include "boardgame/BoardGameEncounterStage.h"

#include "boardgame/OnceCallback.h"
#include "core/app/UITemplateKit.h"
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"

namespace Talvorin {

namespace {
constexpr const char* kTweenId = "boardgame";
}

void BoardGameEncounterStage::VisitReferences(Engine::ReferenceVisitor& visitor) {
    visitor.Visit(group, background, portrait, nameLabel, lineLabel);
}

bool BoardGameEncounterStage::Showing() const { return gameObject().activeSelf(); }

void BoardGameEncounterStage::Run(Engine::Sequence sequence, std::function<void()> onDone) {
    mRunning = sequence;
    // Killed (the page closing mid-scene) or completed, the caller hears of it once.
    auto finish = OnceCallback(std::move(onDone));
    sequence.SetId(kTweenId).OnComplete(finish).OnKill(finish);
}

void BoardGameEncounterStage::Enter(std::shared_ptr<Engine::Sprite> place, std::shared_ptr<Engine::Sprite> character,
                                    const std::string& name, const std::string& line, std::function<void()> onShown) {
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
    auto sequence = Engine::Tweens::Sequence();
    if (group) {
        group->alpha = 0.0f;
        sequence.Append(Engine::DOFade(*group, 1.0f, kFadeSeconds));
    }
    if (portrait) {
        portrait->SetSprite(std::move(character));
        auto& t = UITemplateKit::Rect(portrait->gameObject());
        t.SetAnchoredPosition({kOffscreenX, t.anchoredPosition().y});
        sequence.Append(Engine::DOAnchorPosX(t, 0.0f, kSlideSeconds).SetEase(Engine::Ease::OutQuad));
    }
    Run(sequence, std::move(onShown));
}

void BoardGameEncounterStage::Say(std::shared_ptr<Engine::Sprite> character, const std::string& line) {
    if (portrait && character) {
        portrait->SetSprite(std::move(character));
    }
    if (lineLabel) {
        lineLabel->SetText(line);
    }
}

void BoardGameEncounterStage::Exit(std::function<void()> onDone) {
    mRunning.Kill();
    auto sequence = Engine::Tweens::Sequence();
    if (portrait) {
        sequence.Append(Engine::DOAnchorPosX(UITemplateKit::Rect(portrait->gameObject()), kOffscreenX, kSlideSeconds));
    }
    if (group) {
        sequence.Append(Engine::DOFade(*group, 0.0f, kFadeSeconds));
    }
    Engine::Ref<Engine::GameObject> self = &gameObject();
    Run(sequence, [self, onDone = std::move(onDone)] {
        if (self) {
            self->SetActive(false);
        }
        if (onDone) {
            onDone();
        }
    });
}

void BoardGameEncounterStage::Stop() {
    mRunning.Kill();
    gameObject().SetActive(false);
}

} // namespace Talvorin
