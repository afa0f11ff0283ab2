/*
 * Serves the encounter scenes in two ways: it looks up lines as plain data, and it plays them on a
 * stage of its own. The lookups check the character numbers they are given, then go through LineOf
 * to combine text, speaker and picture paths. On the stage, FadeView opens the scene, Show slides
 * portraits in, Say waits for a tap, Hide slides them out, and a closing FadeView tears the stage
 * down. Each of these steps reports its end through a callback, so a caller chains the next step
 * from there. The content is loaded once and outlives the stage.
 */
#include "boardgame/BoardGameEncounterPreview.h"

#include "boardgame/BoardGameArt.h"
#include "boardgame/BoardGameEncounterContent.h"
#include "boardgame/BoardGamePlayer.h"
#include "boardgame/OnceCallback.h"
#include "core/app/UITemplateKit.h"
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
#include "ui/ImageGroup.h"
#include "ui/UIHost.h"

namespace Talvorin {

namespace {

// Tweens started through Then carry this id, so they can be addressed as one group.
constexpr const char* kTweenId = "boardgame";

// Character numbers arrive as plain integers; the lookups test them here before casting them to
// BoardGameCharacter.
bool IsBoardCharacter(int character) { return character >= 1 && character <= 7; }

// Horizontal anchored positions for the portraits, mirrored around the middle at 0. A value
// outside the enum lands in the middle too.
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
    // A tween can report both its completion and its kill, so the callback is wrapped to run a
    // single time and then registered for both.
    auto once = OnceCallback(std::move(done));
    tween.SetId(kTweenId).OnComplete(once).OnKill(once);
}

} // namespace

BoardGameEncounterPreview::~BoardGameEncounterPreview() { SoftClose(); }

// Loads on first use. Load gives a content object even when assets are missing, so a failed read
// is not repeated with each lookup.
BoardGameEncounterContent& BoardGameEncounterPreview::Content() {
    if (!mContent) {
        mContent = std::make_shared<BoardGameEncounterContent>(BoardGameEncounterContent::Load());
    }
    return *mContent;
}

// Gives a value for any line that is not null, which MeetingText relies on. The sprites are paths
// here, not loaded pictures, so the plain portrait steps in when no path was found, not when a
// picture fails to load.
std::optional<IEncounterPreview::Line> BoardGameEncounterPreview::LineOf(const QVEncounterString* line,
                                                                         BoardGameAvatarType owner,
                                                                         BoardGameNodePlace place, bool night) {
    if (!line) {
        return std::nullopt;
    }
    auto& content = Content();
    const auto* parts = content.Portrait(owner);
    Line out;
    out.speaker = Runtime::EnumToString(line->speaker);
    out.text = line->text;
    out.sprites = line->GetPortrait(parts, content.text.dayEncounterText, place, night);
    if (out.sprites.empty()) {
        if (auto plain = BoardGameArt::PortraitSprite(owner); !plain.empty()) {
            out.sprites = {plain};
        }
    }
    QVPortraitPart::Body body{};
    QVPortraitPart::Head head{};
    QVPortraitPart::Misc misc{};
    // The layers reported are those GetAdjustedLayers works out for this place and time, not the
    // line's own fields; they go out as the enum's number in text, so a value of 3 becomes "3".
    line->GetAdjustedLayers(parts, content.text.dayEncounterText, place, night, body, head, misc);
    out.body = std::to_string(static_cast<int>(body));
    out.head = std::to_string(static_cast<int>(head));
    out.misc = std::to_string(static_cast<int>(misc));
    return out;
}

// The place number is cast without a range test; a place for which no default line is found gives
// no result.
std::optional<IEncounterPreview::Line> BoardGameEncounterPreview::DayLine(int character, int place, bool night) {
    if (!IsBoardCharacter(character)) {
        return std::nullopt;
    }
    const auto avatar = BoardGamePlayer::NPCPlayer2Avatar(static_cast<BoardGameCharacter>(character));
    const auto at = static_cast<BoardGameNodePlace>(place);
    return LineOf(Content().DefaultLine(at, night, avatar), avatar, at, night);
}

std::optional<IEncounterPreview::Line> BoardGameEncounterPreview::NightLine(int nightIndex, int character, bool win) {
    const auto& nights = Content().text.nightEncounterText;
    // The sign is tested before the index is cast to an unsigned type, where -1 would turn into a
    // huge number.
    if (nightIndex < 0 || static_cast<std::size_t>(nightIndex) >= nights.size() || !IsBoardCharacter(character)) {
        return std::nullopt;
    }
    const auto board = static_cast<BoardGameCharacter>(character);
    const auto& night = nights[static_cast<std::size_t>(nightIndex)];
    // The portrait belongs to the character asked for, and the lookup runs with no place and
    // always by night.
    return LineOf(win ? night.GetWinText(board) : night.GetLoseText(board), BoardGamePlayer::NPCPlayer2Avatar(board),
                  BoardGameNodePlace::None, true);
}

std::optional<IEncounterPreview::Line> BoardGameEncounterPreview::FamiliarLine(const std::string& member, int place,
                                                                               bool night) {
    const auto& familiar = Content().text.sivvelEncounterText;
    // The member name must match exactly, capitals included; any other name gives a null line and
    // so no result.
    const QVEncounterString* line = member == "dialogue"       ? &familiar.dialogue
                                    : member == "win"          ? &familiar.win
                                    : member == "loseQuennick" ? &familiar.loseQuennick
                                    : member == "loseBrathwen" ? &familiar.loseBrathwen
                                    : member == "losePellis"   ? &familiar.losePellis
                                    : member == "loseDraxine"  ? &familiar.loseDraxine
                                                               : nullptr;
    return LineOf(line, BoardGameAvatarType::Sivvel, static_cast<BoardGameNodePlace>(place), night);
}

std::optional<IEncounterPreview::Meeting> BoardGameEncounterPreview::MeetingText(int place, bool night, int first,
                                                                                 int second) {
    if (!IsBoardCharacter(first) || !IsBoardCharacter(second)) {
        return std::nullopt;
    }
    const auto at = static_cast<BoardGameNodePlace>(place);
    const auto* text = Content().text.GetNPCEncounterData(
        at, night, BoardGamePlayer::NPCPlayer2Avatar(static_cast<BoardGameCharacter>(first)),
        BoardGamePlayer::NPCPlayer2Avatar(static_cast<BoardGameCharacter>(second)), true);
    if (!text) {
        return std::nullopt;
    }
    // The portrait owner is each line's own speaker, not first or second, so the result follows
    // the order of the text found.
    auto a = LineOf(&text->npc1, text->npc1.speaker, at, night);
    auto b = LineOf(&text->npc2, text->npc2.speaker, at, night);
    // Both values are present, since LineOf was handed the address of a real line each time.
    return Meeting{*a, *b};
}

std::string BoardGameEncounterPreview::Avatar(int character) {
    return IsBoardCharacter(character)
               ? Runtime::EnumToString(BoardGamePlayer::NPCPlayer2Avatar(static_cast<BoardGameCharacter>(character)))
               : std::string();
}

// Tells whether a path is set; the picture itself is not loaded.
bool BoardGameEncounterPreview::HasBackground(int place, bool night) {
    return !Content().places.GetBackground(static_cast<BoardGameNodePlace>(place), !night).empty();
}

Engine::GameObject* BoardGameEncounterPreview::Root() const { return mRoot.Get(); }
Engine::Button* BoardGameEncounterPreview::ContinueButton() const { return mContinue.Get(); }
// Uses find and not the index operator, so asking for a character who is not on stage does not add
// an empty entry.
ImageGroup* BoardGameEncounterPreview::Portrait(int character) const {
    auto it = mPortraits.find(character);
    return it == mPortraits.end() ? nullptr : it->second.Get();
}

// Builds the stage on the first call and returns the same root until SoftClose clears it. The
// children are made from back to front: background, characters, dialog box, tap area.
Engine::GameObject& BoardGameEncounterPreview::EnsureRoot() {
    if (mRoot) {
        return *mRoot;
    }
    Engine::GameObject* parent = UIHost::Get()->DialogParent();
    if (!parent) {
        // Without a dialog layer the stage hangs under whatever canvas is found.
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
    // Cleared at once so that EnsureRoot builds a new stage and does not return the destroyed one.
    // The portraits were children of that root, so their entries go as well; the content stays
    // loaded.
    mRoot = nullptr;
    mPortraits.clear();
}

// Place and night matter just for fading in. A fade-in starts from fully clear, whereas a fade-out
// starts from the current alpha.
void BoardGameEncounterPreview::FadeView(int place, bool night, bool in, Done done) {
    auto& root = EnsureRoot();
    root.SetActive(true);
    root.SetAsLastSibling();
    if (in && mBackground) {
        mBackground->SetSprite(Content().PlaceBackground(static_cast<BoardGameNodePlace>(place), night));
    }
    // With nothing to fade, the callback still runs so that the caller's sequence goes on.
    if (!mGroup) {
        if (done) {
            done();
        }
        return;
    }
    if (in) {
        mGroup->alpha = 0.0f;
    }
    // Lets the end callback see whether this root still exists, as the tween may end because the
    // stage was destroyed.
    Engine::Ref<Engine::GameObject> self = &root;
    Then(Engine::DOFade(*mGroup, in ? 1.0f : 0.0f, kFadeSeconds), [this, self, in, done] {
        // Faded out, the loaded views go.
        if (!in && self) {
            SoftClose();
        }
        // Runs after SoftClose, because the callback may open a new scene, which closing
        // afterwards would destroy.
        if (done) {
            done();
        }
    });
}

void BoardGameEncounterPreview::Show(int character, const std::vector<std::string>& sprites, Spot from, Spot to,
                                     bool faceRight, Done done) {
    EnsureRoot();
    // The index operator adds an empty entry for a new character, and the empty reference is what
    // triggers the build below. A character already on stage keeps the object and slides again
    // from the given start.
    auto& portrait = mPortraits[character];
    if (!portrait) {
        auto* object = UITemplateKit::Node("portrait" + std::to_string(character), mCharacters.Get(), {620, 1240});
        portrait = &object->AddComponent<ImageGroup>();
        portrait->SetPreserveAspect(true);
    }
    // Must follow the creation above, since ChangePortrait finds the portrait through the map.
    ChangePortrait(character, sprites);
    auto& rect = UITemplateKit::Rect(portrait->gameObject());
    rect.SetAnchoredPosition({SpotX(from), -60});
    // A horizontal scale of -1 mirrors the picture, and faceRight asks for that; the scale of 1
    // shows it as drawn.
    portrait->transform().SetLocalScale({faceRight ? -1.0f : 1.0f, 1, 1});
    Then(Engine::DOAnchorPosX(rect, SpotX(to), kSlideSeconds), std::move(done));
}

// An empty list keeps the current picture, and an absent character is ignored. Otherwise the
// layers are replaced together, in the order of the paths, leaving out those that do not load.
void BoardGameEncounterPreview::ChangePortrait(int character, const std::vector<std::string>& sprites) {
    auto* portrait = Portrait(character);
    if (portrait && !sprites.empty()) {
        ImageGroup::SpriteList layers;
        for (const auto& path : sprites) {
            if (auto sprite = UITemplateKit::LoadSprite(path)) {
                layers.push_back(std::move(sprite));
            }
        }
        portrait->SetSprites(layers);
    }
}

void BoardGameEncounterPreview::BringToFront(int character) {
    if (auto* portrait = Portrait(character)) {
        // Reorders among the portraits alone, as they share the characters node; the dialog box
        // stays in front of them.
        portrait->gameObject().SetAsLastSibling();
    }
}

void BoardGameEncounterPreview::Say(const std::string& text, Done done) {
    EnsureRoot();
    // A stage without its dialog parts cannot take a tap, so the callback runs at once and the
    // sequence does not stall.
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
    // A line still waiting for its tap is replaced, and its callback is dropped with its listener.
    mContinue->onClick.RemoveAllListeners();
    mContinue->onClick.AddListener([this, done] {
        mContinue->onClick.RemoveAllListeners();
        mContinue->gameObject().SetActive(false);
        mSay->SetActive(false);
        // Runs after the dialog box is hidden, since the callback may call Say again and hiding
        // later would blank the new line.
        if (done) {
            done();
        }
    });
}

// A character who is not on stage counts as already hidden, so the callback runs at once.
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
        // The object may already be gone when the tween ends, for instance after SoftClose
        // destroyed the stage.
        if (object) {
            Engine::Object::Destroy(object.Get());
        }
        // Erased before the callback runs, so a Show started from there builds a new portrait for
        // this character.
        mPortraits.erase(character);
        if (done) {
            done();
        }
    });
}

} // namespace Talvorin
