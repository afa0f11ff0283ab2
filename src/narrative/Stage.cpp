/*
 * Shows, hides, moves, mirrors and dims character portraits on a canvas. The short calls fill a
 * PortraitOptions and pass it to RunPortraitCommand, which completes it from the stage's settings
 * and the character's PortraitState and then picks the operation. Show and Hide place the
 * portrait, start the tweens and write the outcome back into that state, from which the next
 * command starts. FinishCommand then runs the completion at once or queues it; Update counts the
 * queue down and LateUpdate runs what is due. The lists of stages are shared by all stages and
 * hold plain pointers, kept right by enabling, disabling and destruction.
 */
#include "narrative/Stage.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/ResetRegistry.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "narrative/Character.h"
#include "narrative/StoryServices.h"
#include "runtime/TextInfo.h"
#include "ui/ImageGroup.h"

namespace Tessel {

namespace {

struct Shared {
    std::vector<Stage*> active; // enabled stages, in enabling order
    std::vector<Stage*> all;    // every stage, in creation order
};

// Built on first use. The registered reset swaps in empty lists, after which a stage is known
// again only once it is next enabled.
Shared& Statics() {
    static Shared shared;
    static const Engine::ResetRegistration reset{"Tessel::Stage", [] { shared = Shared{}; }};
    return shared;
}

// True only when both directions are sides and they differ: drawn Right and facing Left is
// mirrored, while None on either hand leaves the picture as drawn.
bool Mirrored(FacingDirection facing, FacingDirection drawn) {
    const auto sided = [](FacingDirection f) { return f == FacingDirection::Left || f == FacingDirection::Right; };
    return sided(facing) && sided(drawn) && facing != drawn;
}

// Paths beyond the layer limit are dropped. A path that cannot be loaded for want of a loader
// still adds a null, so each sprite keeps the index of its path.
Talvorin::ImageGroup::SpriteList LoadLayers(const std::vector<std::string>& paths) {
    Talvorin::ImageGroup::SpriteList sprites;
    const auto& load = StoryServices::Get().loadSprite;
    for (const std::string& path : paths) {
        if (sprites.size() == std::size_t(Talvorin::ImageGroup::kMaxLayer))
            break;
        sprites.push_back(load ? load(path) : nullptr);
    }
    return sprites;
}

// Size and position mean something only relative to anchors and pivot, so the values are copied
// together. The parent and the scale are left alone.
void CopyRect(Engine::RectTransform& to, const Engine::RectTransform& from) {
    to.SetAnchors(from.anchorMin(), from.anchorMax());
    to.SetPivot(from.pivot());
    to.SetSizeDelta(from.sizeDelta());
    to.SetAnchoredPosition(from.anchoredPosition());
}

} // namespace

// Only the settings are copied. Canvas, positions, characters and running waits belong to the
// other stage, so the copy starts without them and makes or finds its own canvas when enabled.
Stage::Stage(const Stage& other)
    : Cloneable(other), dimPortraits(other.dimPortraits), dimColor(other.dimColor), fadeDuration(other.fadeDuration),
      moveDuration(other.moveDuration), fadeEaseType(other.fadeEaseType), shiftOffset(other.shiftOffset) {}

// A stage may be destroyed while still enabled, so it has to leave both lists, or they would keep
// a dangling pointer.
Stage::~Stage() {
    Shared& s = Statics();
    s.active.erase(std::remove(s.active.begin(), s.active.end(), this), s.active.end());
    s.all.erase(std::remove(s.all.begin(), s.all.end(), this), s.all.end());
}

// The stage enabled longest ago wins. With none enabled it falls back to the first known one,
// though that is disabled, and gives null only when there is none at all.
Stage* Stage::GetActiveStage() {
    Shared& s = Statics();
    if (!s.active.empty())
        return s.active.front();
    return s.all.empty() ? nullptr : s.all.front();
}

// This is the live list: enabling or disabling a stage while looping over it changes it underfoot.
const std::vector<Stage*>& Stage::ActiveStages() { return Statics().active; }

// The searches keep a repeated call from listing the stage twice. A stage that is disabled and
// enabled again keeps its place in `all` but goes to the end of `active`.
void Stage::OnEnable() {
    Shared& s = Statics();
    if (std::find(s.all.begin(), s.all.end(), this) == s.all.end())
        s.all.push_back(this);
    if (std::find(s.active.begin(), s.active.end(), this) == s.active.end())
        s.active.push_back(this);
    Canvas();
}

// The stage stays in `all`, where GetActiveStage can still fall back on it.
void Stage::OnDisable() {
    Shared& s = Statics();
    s.active.erase(std::remove(s.active.begin(), s.active.end(), this), s.active.end());
}

// Can be called any number of times: the first call finds or makes the canvas, later ones return
// it. A canvas already on the object keeps its own sorting order.
Engine::Canvas& Stage::Canvas() {
    if (!portraitCanvas) {
        Engine::GameObject& object = gameObject();
        if (!object.GetComponent<Engine::RectTransform>())
            object.AddComponent<Engine::RectTransform>();
        portraitCanvas = object.GetComponent<Engine::Canvas>();
        if (!portraitCanvas) {
            portraitCanvas = &object.AddComponent<Engine::Canvas>();
            portraitCanvas->sortingOrder = kSortingOrder;
        }
        // This group fades the whole stage in SetShown. It lets raycasts through, so portraits do
        // not catch taps meant for what lies below.
        if (!object.GetComponent<Engine::CanvasGroup>())
            object.AddComponent<Engine::CanvasGroup>().blocksRaycasts = false;
    }
    return *portraitCanvas;
}

Engine::Transform& Stage::PortraitParent() const { return portraitCanvas ? portraitCanvas->transform() : transform(); }

// A position is an empty rect whose layout portraits copy. The first one added also becomes the
// default for characters that have no place yet.
Engine::RectTransform& Stage::AddPosition(const std::string& name, Engine::Vector2 anchoredPosition) {
    Canvas();
    Engine::GameObject* object = Engine::GameObject::Create(name, &gameObject());
    auto& rect = object->AddComponent<Engine::RectTransform>();
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetSizeDelta(kPositionSize);
    rect.SetAnchoredPosition(anchoredPosition);
    positions.push_back(&rect);
    if (!defaultPosition)
        defaultPosition = &rect;
    return rect;
}

// Case is ignored and the first match wins. An unknown name gives null, which CleanPortraitOptions
// later replaces with the character's own place.
Engine::RectTransform* Stage::GetPosition(std::string_view name) const {
    if (name.empty())
        return nullptr;
    const std::string wanted = Runtime::TextInfo::ToLower(name);
    for (Engine::RectTransform* position : positions) {
        if (Runtime::TextInfo::ToLower(position->gameObject().name()) == wanted)
            return position;
    }
    return nullptr;
}

void Stage::RunPortraitCommand(PortraitOptions options, std::function<void()> onComplete) {
    const auto done = [&] {
        if (onComplete)
            onComplete();
    };
    // There is nothing to do without a character, for a Replace with nobody to replace, or for a
    // Hide of someone off screen. The completion still runs, or a caller waiting for it would
    // hang.
    if (!options.character || (options.display == DisplayType::Replace && !options.replacedCharacter) ||
        (options.display == DisplayType::Hide && !options.character->State().onScreen)) {
        done();
        return;
    }
    CleanPortraitOptions(options);
    // From here on the callback belongs to the options, and `done` would find it empty.
    options.onComplete = std::move(onComplete);
    switch (options.display) {
    case DisplayType::Show: Show(options); break;
    case DisplayType::Hide: Hide(options); break;
    case DisplayType::Replace: {
        PortraitOptions replaced(false); // the settings are the cleaned ones of the operation
        replaced.character = options.replacedCharacter;
        replaced.display = DisplayType::Hide;
        replaced.showFast = options.showFast;
        replaced.fadeDuration = options.fadeDuration;
        replaced.moveDuration = options.moveDuration;
        replaced.toPosition = options.replacedCharacter->State().position;
        options.display = DisplayType::Show;
        // The newcomer is shown before the old portrait is hidden, so the two cross-fade. Only
        // this Show carries the completion; the Hide below has none, so it cannot run twice.
        Show(options);
        // If the replaced character is already off screen, the newcomer just takes the place it
        // last had.
        if (replaced.character->State().onScreen) {
            CleanPortraitOptions(replaced);
            replaced.toPosition = options.toPosition;
            Hide(replaced);
        }
        break;
    }
    case DisplayType::MoveToFront: MoveToFront(options); break;
    case DisplayType::None:
        if (options.onComplete)
            options.onComplete();
        break;
    }
}

// Fills every gap the operations rely on. The order counts, as later steps read what earlier ones
// set. Showing someone who stands at "left" at "right" starts from "left" when moving, and from
// "right" when not.
void Stage::CleanPortraitOptions(PortraitOptions& options) const {
    // The stage's settings overwrite whatever durations and offset the caller put in.
    if (options.useDefaultSettings) {
        options.fadeDuration = fadeDuration;
        options.moveDuration = moveDuration;
        options.shiftOffset = shiftOffset;
    }
    PortraitState& state = options.character->State();
    if (options.portraits.empty())
        options.portraits = state.portraits;
    // This writes to the character itself, so the default place is remembered from now on.
    if (!state.position)
        state.position = defaultPosition;
    if (!options.toPosition)
        options.toPosition = state.position;
    if (options.replacedCharacter && !options.replacedCharacter->State().position)
        options.replacedCharacter->State().position = defaultPosition;
    // A replacement always takes the other's place, even if the caller named a different target.
    if (options.display == DisplayType::Replace && options.replacedCharacter)
        options.toPosition = options.replacedCharacter->State().position;
    if (!options.fromPosition)
        options.fromPosition = state.position;
    // Without a move the start is the target, so SetupPortrait puts the portrait straight there.
    if (!options.move)
        options.fromPosition = options.toPosition;
    // A portrait being hidden has to start where it stands. This comes after the step above
    // because it must win over it, or the portrait would jump before fading.
    if (options.display == DisplayType::Hide)
        options.fromPosition = state.position;
    // With no direction given the character keeps the last one, or else the way its art is drawn,
    // which means no mirroring.
    if (options.facing == FacingDirection::None)
        options.facing = state.facing != FacingDirection::None ? state.facing : options.character->portraitsFace;
}

// Made once per character. Hiding only makes the group transparent, so later commands find it in
// the state and use it again.
void Stage::CreatePortraitObject(Character& character) {
    Engine::GameObject* object =
        Engine::GameObject::Create(character.gameObject().name(), &PortraitParent().gameObject());
    object->AddComponent<Engine::RectTransform>();
    auto& group = object->AddComponent<Talvorin::ImageGroup>();
    group.SetRaycastTarget(false);
    character.State().group = &group;
}

// Puts the portrait at its start, from which DoMoveTween carries it to the target. Art drawn
// facing Left and asked to face Right gets an x scale of -1.
void Stage::SetupPortrait(PortraitOptions& options) {
    Character& character = *options.character;
    if (!character.State().group)
        CreatePortraitObject(character);
    Talvorin::ImageGroup& group = *character.State().group;
    auto* rect = group.rectTransform();
    if (options.fromPosition && rect)
        CopyRect(*rect, *options.fromPosition);
    const float x = Mirrored(options.facing, character.portraitsFace) ? -1.0f : 1.0f;
    group.transform().SetLocalScale({x, 1, 1});
}

// Only the anchored position travels; anchors, pivot and size stay those copied at the start. A
// move still running is stopped first, or two tweens would pull at the same rect.
void Stage::DoMoveTween(const PortraitOptions& options) {
    Talvorin::ImageGroup* group = options.character->State().group;
    Engine::RectTransform* rect = group ? group->rectTransform() : nullptr;
    if (!rect || !options.toPosition)
        return;
    const float duration = options.showFast ? 0 : options.moveDuration;
    Engine::Tweens::Kill(rect);
    if (duration <= 0)
        rect->SetAnchoredPosition(options.toPosition->anchoredPosition());
    else
        Engine::DOAnchorPos(*rect, options.toPosition->anchoredPosition(), duration).SetEase(fadeEaseType);
}

void Stage::Show(PortraitOptions& options) {
    if (options.shiftIntoPlace && options.toPosition) {
        // A copy of the target shifted sideways: the portrait slides in from there.
        const float dx = std::abs(options.shiftOffset.x);
        // The sign of the offset is dropped and the side alone decides: a target at x 300 with a
        // shift of 100 starts at 400 for OffsetRight and at 200 for OffsetLeft.
        const float dy = std::abs(options.shiftOffset.y);
        Engine::Vector2 from = options.toPosition->anchoredPosition();
        if (options.offset == PositionOffset::OffsetLeft)
            from = {from.x - dx, from.y - dy};
        else if (options.offset == PositionOffset::OffsetRight)
            from = {from.x + dx, from.y + dy};
        // Has to come first, as the group may not exist until now. The rect it sets is then
        // overwritten with the shifted start.
        SetupPortrait(options);
        if (auto* rect = options.character->State().group->rectTransform()) {
            CopyRect(*rect, *options.toPosition);
            rect->SetAnchoredPosition(from);
        }
        // Sliding in needs the move tween even when the caller asked for no move.
        options.move = true;
    } else {
        SetupPortrait(options);
    }
    PortraitState& state = options.character->State();
    Talvorin::ImageGroup& group = *state.group;
    Engine::CanvasGroup* alpha = group.CanvasGroup();
    // Someone already on screen changes picture without a fade. The fade time is then zeroed so
    // that FinishCommand waits for the move alone.
    if (options.showFast || options.fadeDuration <= 0 || state.onScreen) {
        group.SetSprites(LoadLayers(options.portraits));
        group.SetPreserveAspect(true);
        if (alpha) {
            Engine::Tweens::Kill(alpha);
            alpha->alpha = 1;
        }
        options.fadeDuration = 0;
    } else {
        // Made transparent before the new sprites go in, so they do not flash at full strength.
        // Stopping the old tween keeps an unfinished fade-out from working against this one.
        if (alpha) {
            Engine::Tweens::Kill(alpha);
            alpha->alpha = 0;
        }
        group.SetSprites(LoadLayers(options.portraits));
        group.SetPreserveAspect(true);
        if (alpha)
            Engine::DOFade(*alpha, 1, options.fadeDuration).SetEase(fadeEaseType);
    }
    if (options.move)
        DoMoveTween(options);
    if (std::find(charactersOnStage.begin(), charactersOnStage.end(), options.character) == charactersOnStage.end())
        charactersOnStage.push_back(options.character);
    // The state is complete before FinishCommand, because the completion may run inside it and
    // start another command for the same character.
    state.onScreen = true;
    state.display = DisplayType::Show;
    state.portraits = options.portraits;
    state.facing = options.facing;
    state.position = options.toPosition;
    FinishCommand(options);
}

// Fades the portrait out where it stands, moving it if asked. The picture stays in the state, so a
// later Show that names none brings the same one back.
void Stage::Hide(PortraitOptions& options) {
    SetupPortrait(options);
    PortraitState& state = options.character->State();
    Engine::CanvasGroup* alpha = state.group->CanvasGroup();
    if (alpha) {
        Engine::Tweens::Kill(alpha);
        if (options.showFast || options.fadeDuration <= 0)
            alpha->alpha = 0;
        else
            Engine::DOFade(*alpha, 0, options.fadeDuration).SetEase(fadeEaseType);
    }
    if (options.move)
        DoMoveTween(options);
    // Leaves the list at once, while the fade may still be running, so DimNonSpeaking no longer
    // touches it.
    charactersOnStage.erase(std::remove(charactersOnStage.begin(), charactersOnStage.end(), options.character),
                            charactersOnStage.end());
    state.onScreen = false;
    state.facing = options.facing;
    state.position = options.toPosition;
    state.display = DisplayType::Hide;
    FinishCommand(options);
}

// The last sibling is drawn over the others. A character that has no portrait yet only gets the
// state change.
void Stage::MoveToFront(PortraitOptions& options) {
    if (Talvorin::ImageGroup* group = options.character->State().group)
        group->gameObject().SetAsLastSibling();
    options.character->State().display = DisplayType::MoveToFront;
    FinishCommand(options);
}

void Stage::FinishCommand(PortraitOptions& options) {
    if (options.showFast) {
        if (options.onComplete)
            options.onComplete();
        return;
    }
    // The longer of the two tweens counts: a fade of 0.5 with a move of 1 waits 1 second, or 0.5
    // if nothing moves.
    const float wait = std::max(options.fadeDuration, options.move ? options.moveDuration : 0.0f);
    if (!options.waitUntilFinished || wait <= 0) {
        if (options.onComplete)
            options.onComplete();
        return;
    }
    WaitUntilFinished(wait, std::move(options.onComplete));
}

void Stage::WaitUntilFinished(float seconds, std::function<void()> callback) {
    mWaits.push_back({seconds, false, std::move(callback)});
}

// Only marks what has run out; the callbacks wait for LateUpdate, after this frame's updates.
void Stage::Update() {
    const float dt = Engine::Time::DeltaTime();
    for (Wait& wait : mWaits) {
        wait.remaining -= dt;
        if (wait.remaining <= 1e-5f) // frame times add up in floats
            wait.due = true;
    }
}

void Stage::LateUpdate() {
    // The end of the frame in which the wait ran out.
    std::vector<std::function<void()>> due;
    // Due callbacks are taken out of the list before any of them runs. One may start a command
    // that adds a new wait, which would upset a loop still walking mWaits.
    for (auto it = mWaits.begin(); it != mWaits.end();) {
        if (it->due) {
            due.push_back(std::move(it->callback));
            it = mWaits.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& callback : due) {
        if (callback)
            callback();
    }
}

// An unknown position leaves the character where it is. A null character needs no check here, as
// RunPortraitCommand turns it away.
void Stage::Show(Character* character, std::string_view position) {
    PortraitOptions options(true);
    options.character = character;
    options.display = DisplayType::Show;
    options.toPosition = GetPosition(position);
    RunPortraitCommand(std::move(options), nullptr);
}

// Checked here because the portraits are looked up on the character before RunPortraitCommand sees
// it.
void Stage::Show(Character* character, std::string_view portrait, std::string_view from, std::string_view to) {
    if (!character)
        return;
    PortraitOptions options(true);
    options.character = character;
    options.display = DisplayType::Show;
    options.portraits = character->GetPortraits(portrait);
    options.fromPosition = GetPosition(from);
    options.toPosition = GetPosition(to);
    RunPortraitCommand(std::move(options), nullptr);
}

void Stage::ShowPortrait(Character* character, std::string_view portrait) {
    if (!character)
        return;
    PortraitOptions options(true);
    options.character = character;
    options.display = DisplayType::Show;
    // An unknown portrait leaves the list empty, and the picture shown last is used again.
    if (const Character::Portrait* found = character->GetPortrait(portrait))
        options.portraits = found->layers;
    // Someone with a place stays there; a newcomer goes to "middle", or to the default if the
    // stage has no such position.
    options.toPosition = character->State().position ? character->State().position : GetPosition("middle");
    RunPortraitCommand(std::move(options), nullptr);
}

void Stage::Hide(Character* character) {
    PortraitOptions options(true);
    options.character = character;
    options.display = DisplayType::Hide;
    RunPortraitCommand(std::move(options), nullptr);
}

// The position given becomes the character's recorded place, where a later Show without a target
// puts it.
void Stage::Hide(Character* character, std::string_view position, bool showFast) {
    PortraitOptions options(true);
    options.character = character;
    options.display = DisplayType::Hide;
    options.toPosition = GetPosition(position);
    options.showFast = showFast;
    RunPortraitCommand(std::move(options), nullptr);
}

void Stage::MoveToFront(Character* character) {
    PortraitOptions options(true);
    options.character = character;
    options.display = DisplayType::MoveToFront;
    RunPortraitCommand(std::move(options), nullptr);
}

// Leaving early when nothing changes keeps repeated calls from starting the color tween over on
// every line.
void Stage::SetDimmed(Character* character, bool dimmed) {
    if (!character || character->State().dimmed == dimmed)
        return;
    character->State().dimmed = dimmed;
    if (Talvorin::ImageGroup* group = character->State().group) {
        Engine::DOColor(*group, dimmed ? dimColor : Engine::Color::White(), fadeDuration).SetEase(fadeEaseType);
    }
}

// With A, B and C on stage and B speaking, A and C are dimmed and B is lit. No speaker lights
// everyone. dimPortraits is not consulted here.
void Stage::DimNonSpeaking(Character* speaker) {
    for (Character* character : charactersOnStage)
        SetDimmed(character, speaker && character != speaker);
}

// Fades the stage's own group, not the portraits' groups, so each character keeps its own alpha
// and comes back as it was.
void Stage::SetShown(bool shown, float duration, std::function<void()> onComplete) {
    Canvas();
    auto* group = gameObject().GetComponent<Engine::CanvasGroup>();
    // A canvas assigned from elsewhere may come without a group. There is nothing to fade then,
    // but the completion still runs.
    if (!group) {
        if (onComplete)
            onComplete();
        return;
    }
    Engine::Tweens::Kill(group);
    if (duration <= 0) {
        group->alpha = shown ? 1.0f : 0.0f;
        if (onComplete)
            onComplete();
        return;
    }
    auto tween = Engine::DOFade(*group, shown ? 1.0f : 0.0f, duration).SetEase(fadeEaseType);
    // This completion hangs on the tween itself and does not pass through mWaits.
    if (onComplete)
        tween.OnComplete(std::move(onComplete));
}

// A stage that has no group cannot be faded, so it counts as fully visible.
float Stage::Alpha() const {
    const auto* group = gameObject().GetComponent<Engine::CanvasGroup>();
    return group ? group->alpha : 1.0f;
}

} // namespace Tessel
