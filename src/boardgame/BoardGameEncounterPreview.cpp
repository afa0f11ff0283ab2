#include "boardgame/BoardGameEncounterPreview.h"

#include "boardgame/BoardGameArt.h"
#include "boardgame/BoardGamePlayer.h"
#include "boardgame/OnceCallback.h"
#include "core/app/UITemplateKit.h"
#include "core/localization/LocalizationManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "ui/UIHost.h"

namespace Talvorin {

namespace {

constexpr const char* kTweenId = "boardgame";

std::string Text(const std::string& key, bool& found) {
    auto* loc = LocalizationManager::Instance();
    found = false;
    return loc ? loc->GetTextExt(key, found, DataBase::BoardGame) : std::string();
}

bool IsBoardCharacter(int character) { return character >= 1 && character <= 7; }

float SpotX(IEncounterPreview::Spot spot) {
    switch (spot) {
    case IEncounterPreview::Spot::OffLeft: return -900.0f;
    case IEncounterPreview::Spot::Left: return -260.0f;
    case IEncounterPreview::Spot::Middle: return 0.0f;
    case IEncounterPreview::Spot::Right: return 260.0f;
    case IEncounterPreview::Spot::OffRight: return 900.0f;
    }
    return 0.0f;
}

// Runs `done` once the tween ends, killed or not.
void Then(Engine::Tween tween, IEncounterPreview::Done done) {
    auto once = OnceCallback(std::move(done));
    tween.SetId(kTweenId).OnComplete(once).OnKill(once);
}

} // namespace

BoardGameEncounterPreview::~BoardGameEncounterPreview() { SoftClose(); }

std::optional<IEncounterPreview::Line> BoardGameEncounterPreview::LineOf(int character, const std::string& key) const {
    bool found = false;
    const std::string text = Text(key, found);
    if (!IsBoardCharacter(character) || !found) {
        return std::nullopt;
    }
    Line line;
    const auto board = static_cast<BoardGameCharacter>(character);
    line.speaker = Runtime::EnumToString(BoardGamePlayer::NPCPlayer2Avatar(board));
    line.text = text;
    line.body = BoardGameArt::PortraitSprite(board);
    line.sprites = {line.body};
    return line;
}

std::optional<IEncounterPreview::Line> BoardGameEncounterPreview::DayLine(int character, int, bool night) {
    if (!IsBoardCharacter(character)) {
        return std::nullopt;
    }
    const std::string name = Runtime::EnumToString(static_cast<BoardGameCharacter>(character));
    return LineOf(character, (night ? "qv.night." : "qv.day.") + name);
}

std::optional<IEncounterPreview::Line> BoardGameEncounterPreview::NightLine(int nightIndex, int character, bool win) {
    if (nightIndex < 0 || nightIndex > 2 || !IsBoardCharacter(character) ||
        static_cast<BoardGameCharacter>(character) == BoardGameCharacter::Sivvel) {
        return std::nullopt;
    }
    const std::string name = Runtime::EnumToString(static_cast<BoardGameCharacter>(character));
    return LineOf(character, (win ? "qv.night.win." : "qv.night.lose.") + name);
}

std::optional<IEncounterPreview::Line> BoardGameEncounterPreview::FamiliarLine(const std::string& member, int, bool) {
    return LineOf(static_cast<int>(BoardGameCharacter::Sivvel), "qv.sivvel." + member);
}

std::optional<IEncounterPreview::Meeting> BoardGameEncounterPreview::MeetingText(int, bool, int first, int second) {
    auto a = IsBoardCharacter(first)
                 ? LineOf(first, "qv.meet." + Runtime::EnumToString(static_cast<BoardGameCharacter>(first)))
                 : std::nullopt;
    auto b = IsBoardCharacter(second)
                 ? LineOf(second, "qv.meet." + Runtime::EnumToString(static_cast<BoardGameCharacter>(second)))
                 : std::nullopt;
    if (!a || !b) {
        return std::nullopt;
    }
    return Meeting{*a, *b};
}

std::string BoardGameEncounterPreview::Avatar(int character) {
    return IsBoardCharacter(character)
               ? Runtime::EnumToString(BoardGamePlayer::NPCPlayer2Avatar(static_cast<BoardGameCharacter>(character)))
               : std::string();
}

// Every place shares the day and the night background.
bool BoardGameEncounterPreview::HasBackground(int place, bool) { return place >= 0 && place <= 20; }

Engine::GameObject* BoardGameEncounterPreview::Root() const { return mRoot.Get(); }
Engine::Button* BoardGameEncounterPreview::ContinueButton() const { return mContinue.Get(); }
Engine::Image* BoardGameEncounterPreview::Portrait(int character) const {
    auto it = mPortraits.find(character);
    return it == mPortraits.end() ? nullptr : it->second.Get();
}

Engine::GameObject& BoardGameEncounterPreview::EnsureRoot() {
    if (mRoot) {
        return *mRoot;
    }
    Engine::GameObject* parent = UIHost::Get()->DialogParent();
    if (!parent) {
        if (auto* canvas = Engine::GameObject::FindObjectOfType<Engine::Canvas>()) {
            parent = &canvas->gameObject();
        }
    }
    using namespace UITemplateKit;
    auto* root = Fill("EncounterStage", parent);
    mGroup = &root->AddComponent<Engine::CanvasGroup>();
    mBackground = &AddImage(*Fill("background", root), "");
    mCharacters = Fill("characters", root);
    auto* say = Node("sayDialog", root, {980, 330}, {0, -700});
    AddImage(*say, "Assets/Art/BoardGame/HudPanel.png").SetType(Engine::ImageType::Sliced);
    mSayText = &AddLabel(*Node("storyText", say, {900, 260}), "", 44);
    mSayText->SetColor({0.2f, 0.1f, 0.2f, 1});
    say->SetActive(false);
    mSay = say;
    // The whole screen is the tap that ends a line.
    auto* tap = Fill("continue", root);
    AddImage(*tap, "").SetColor({0, 0, 0, 0});
    mContinue = &tap->AddComponent<Engine::Button>();
    tap->SetActive(false);
    mRoot = root;
    return *root;
}

void BoardGameEncounterPreview::SoftClose() {
    if (mRoot) {
        Engine::Object::Destroy(mRoot.Get());
    }
    mRoot = nullptr;
    mPortraits.clear();
}

void BoardGameEncounterPreview::FadeView(int, bool night, bool in, Done done) {
    auto& root = EnsureRoot();
    root.SetActive(true);
    root.SetAsLastSibling();
    if (in && mBackground) {
        mBackground->SetSprite(UITemplateKit::LoadSprite(BoardGameArt::EncounterBackground(night)));
    }
    if (!mGroup) {
        if (done) {
            done();
        }
        return;
    }
    if (in) {
        mGroup->alpha = 0.0f;
    }
    Engine::Ref<Engine::GameObject> self = &root;
    Then(Engine::DOFade(*mGroup, in ? 1.0f : 0.0f, kFadeSeconds), [this, self, in, done] {
        // Faded out, the loaded views go.
        if (!in && self) {
            SoftClose();
        }
        if (done) {
            done();
        }
    });
}

void BoardGameEncounterPreview::Show(int character, const std::vector<std::string>& sprites, Spot from, Spot to,
                                     bool faceRight, Done done) {
    EnsureRoot();
    auto& portrait = mPortraits[character];
    if (!portrait) {
        auto* object = UITemplateKit::Node("portrait" + std::to_string(character), mCharacters.Get(), {620, 1240});
        portrait = &UITemplateKit::AddImage(*object, "");
        portrait->SetPreserveAspect(true);
    }
    ChangePortrait(character, sprites);
    auto& rect = UITemplateKit::Rect(portrait->gameObject());
    rect.SetAnchoredPosition({SpotX(from), -60});
    portrait->transform().SetLocalScale({faceRight ? -1.0f : 1.0f, 1, 1});
    Then(Engine::DOAnchorPosX(rect, SpotX(to), kSlideSeconds), std::move(done));
}

void BoardGameEncounterPreview::ChangePortrait(int character, const std::vector<std::string>& sprites) {
    auto* portrait = Portrait(character);
    if (portrait && !sprites.empty()) {
        portrait->SetSprite(UITemplateKit::LoadSprite(sprites.front()));
    }
}

void BoardGameEncounterPreview::BringToFront(int character) {
    if (auto* portrait = Portrait(character)) {
        portrait->gameObject().SetAsLastSibling();
    }
}

void BoardGameEncounterPreview::Say(const std::string& text, Done done) {
    EnsureRoot();
    if (!mSay || !mContinue || !mSayText) {
        if (done) {
            done();
        }
        return;
    }
    mSay->SetActive(true);
    mSayText->SetText(text);
    mContinue->gameObject().SetActive(true);
    mContinue->gameObject().SetAsLastSibling();
    mContinue->onClick.RemoveAllListeners();
    mContinue->onClick.AddListener([this, done] {
        mContinue->onClick.RemoveAllListeners();
        mContinue->gameObject().SetActive(false);
        mSay->SetActive(false);
        if (done) {
            done();
        }
    });
}

void BoardGameEncounterPreview::Hide(int character, Spot to, Done done) {
    auto* portrait = Portrait(character);
    if (!portrait) {
        if (done) {
            done();
        }
        return;
    }
    Engine::Ref<Engine::GameObject> object = &portrait->gameObject();
    Then(Engine::DOAnchorPosX(UITemplateKit::Rect(*object), SpotX(to), kSlideSeconds), [this, object, character, done] {
        if (object) {
            Engine::Object::Destroy(object.Get());
        }
        mPortraits.erase(character);
        if (done) {
            done();
        }
    });
}

} // namespace Talvorin
