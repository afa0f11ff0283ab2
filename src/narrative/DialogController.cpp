/*
 * Offers direct calls for speech, choices, portraits and camera moves, and passes the work to the
 * say dialog, menu dialog, stage and CameraManager. Guard wraps a request's callback and files a
 * token in mTokens; erasing that token is what cancels the callback. Spoken text ends in Say,
 * sometimes by way of SayTextArray or SayGendered, so one line can hold several tokens. Characters
 * and views are cloned on first request, found again by object name, and destroyed in SoftClose.
 * OnEnable installs the dialogs and the fade picture, and OnDisable tears down through Close.
 */
#include "narrative/DialogController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/ReferenceVisitor.h"
#include "engine/core/ResetRegistry.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FullScreenFade.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/Camera.h"
#include "engine/world/SpriteRenderer.h"
#include "narrative/CameraManager.h"
#include "narrative/Character.h"
#include "narrative/MenuDialog.h"
#include "narrative/SayDialog.h"
#include "narrative/Stage.h"
#include "narrative/StoryServices.h"
#include "narrative/View.h"
#include "ui/ImageGroup.h"

namespace Tessel {

namespace {

// Loaded views stand in a row at this spacing along x, all at height kViewHeight.
constexpr float kViewSpacing = 8.0f;
constexpr float kViewHeight = 16.0f;
constexpr int kViewSortingOrder = 9;

DialogController*& Shared() {
    static DialogController* instance = nullptr;
    static const Engine::ResetRegistration reset{"Tessel::DialogController", [] { instance = nullptr; }};
    return instance;
}

// `from` must not be empty, since an empty string matches at every position; the callers here pass
// literal placeholders. The search continues behind the inserted text, so a replacement containing
// `from` is not expanded again.
void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// The ones whose objects still exist.
template <class T>
std::vector<T*> Alive(const std::vector<Engine::Ref<T>>& refs) {
    // The result is a separate list of plain pointers, so a caller can destroy the objects while
    // looping over it. The refs passed in are left as they are, dead ones included.
    std::vector<T*> alive;
    for (const auto& ref : refs) {
        if (ref)
            alive.push_back(ref.Get());
    }
    return alive;
}

} // namespace

DialogController* DialogController::Instance() { return Shared(); }

void DialogController::Awake() {
    // A second controller is reported but still takes over as the instance on the next line.
    if (Shared() && Shared() != this)
        Engine::Debug::LogError("Only one allowed dude!");
    Shared() = this;
    // StagePosition::None has no entry, which is how GetStagePosition comes to return null for it.
    mStagePositionToName = {{StagePosition::Middle, "Middle"},
                            {StagePosition::Left, "Left"},
                            {StagePosition::Right, "Right"},
                            {StagePosition::OffscreenLeft, "Offscreen Left"},
                            {StagePosition::OffscreenRight, "Offscreen Right"}};
}

void DialogController::OnEnable() {
    mViewLastX = 0;
    // A dialog that is not set leaves the currently active one in place.
    if (sayDialog.Get())
        SayDialog::SetActiveSayDialog(sayDialog.Get());
    if (menuDialog.Get())
        MenuDialog::SetActiveMenuDialog(menuDialog.Get());
    // Close drops the texture, so enabling again after a disable makes a new black one here.
    if (!fadeToBlackTexture)
        fadeToBlackTexture = Engine::FullScreenFade::CreateColorTexture(Engine::Color::Black(), 32, 32);
    CameraManager::Instance().SetScreenFadeTexture(fadeToBlackTexture);
}

void DialogController::OnDisable() { Close(); }

void DialogController::OnDestroy() {
    // When another controller has taken over since, its pointer must survive the destruction of
    // this one.
    if (Shared() == this)
        Shared() = nullptr;
}

std::vector<View*> DialogController::LoadedViews() const { return Alive(mLoadedViews); }

std::vector<Character*> DialogController::LoadedCharacters() const { return Alive(mLoadedCharacters); }

// Covers the Ref fields that are set from outside, so a new one needs its own line here. The
// loaded characters and views are runtime state and are not visited.
void DialogController::VisitReferences(Engine::ReferenceVisitor& visitor) {
    visitor.Visit(sayDialog);
    visitor.Visit(menuDialog);
    visitor.Visit(storyCamera);
    visitor.Visit(stageDialog);
    visitor.Visit(characterFolder);
    visitor.Visit(viewFolder);
    visitor.Visit(dialogInput);
    visitor.Visit(storyDialogButton);
}

// A stage given to SetActiveStage takes precedence over stageDialog until ResetActiveStage or
// SoftClose clears it.
Stage* DialogController::ActiveStage() const { return mActiveStage ? mActiveStage : stageDialog.Get(); }

std::int32_t DialogController::GetCallbackToken(CallbackTokenType type) {
    // The counter starts at -1, so the first token is 0. ResetTokens does not rewind it: a late
    // callback of a cancelled request then cannot match the token of a newer one.
    const std::int32_t token = ++mCallBackTokenCounter;
    mTokens[token] = type;
    return token;
}

DialogController::CallbackTokenType DialogController::TokenType(std::int32_t token) const {
    // Unknown covers a token that was not issued as well as one already finished or cancelled.
    const auto it = mTokens.find(token);
    return it == mTokens.end() ? CallbackTokenType::Unknown : it->second;
}

void DialogController::ResetTokenType(CallbackTokenType type) {
    // Cancels all pending requests of this type at once, not just the latest.
    std::erase_if(mTokens, [type](const auto& entry) { return entry.second == type; });
}

// The token is issued here, when the request is made, and looked up when the callback fires. If it
// has been erased in between, the call does nothing. An empty callback is allowed and still
// releases its token. The closure holds a plain `this`, so the controller must still exist when it
// is called.
std::function<void()> DialogController::Guard(CallbackTokenType type, std::function<void()> callback) {
    const std::int32_t token = GetCallbackToken(type);
    return [this, token, callback = std::move(callback)] {
        if (!mTokens.count(token))
            return;
        if (callback)
            callback();
        // Erased after the callback, so TokenType still reports the request while its callback
        // runs. If the callback has cancelled the token itself, this erase finds no key and
        // changes nothing.
        mTokens.erase(token);
    };
}

// Returns the living copy whose object bears the enum's name, or clones the prefab into
// characterFolder. Null means that there is no template for the character or that the clone has no
// Character component.
Character* DialogController::LoadCharacter(Talvorin::TarotCharacters character) {
    const std::string name = Runtime::EnumToString(character);
    for (Character* loaded : LoadedCharacters()) {
        if (loaded->gameObject().name() == name)
            return loaded;
    }
    const auto it = std::find_if(characterPrefabs.begin(), characterPrefabs.end(),
                                 [character](const TarotCharacter& entry) { return entry.character == character; });
    Engine::GameObject* copy =
        it != characterPrefabs.end() ? Engine::Instantiate(it->prefab, characterFolder.Get()) : nullptr;
    Character* made = copy ? copy->GetComponent<Character>() : nullptr;
    if (!made) {
        Engine::Debug::LogError("Character " + name + " was not found in the character template list");
        // The clone exists even though it lacks a Character, and it is not yet in
        // mLoadedCharacters, so SoftClose would not remove it.
        if (copy)
            Engine::Object::Destroy(copy);
        return nullptr;
    }
    // This name is the key the search above compares, so renaming the object later would cause a
    // second copy to be loaded.
    copy->SetName(name);
    mLoadedCharacters.emplace_back(made);
    return made;
}

// The name, not the template, identifies a loaded view: one template loaded under two names gives
// two copies, while a different template under a name in use returns the view already there.
View* DialogController::LoadView(const View& viewTemplate, std::string name) {
    if (name.empty())
        name = viewTemplate.gameObject().name();
    for (View* loaded : LoadedViews()) {
        if (loaded->gameObject().name() == name)
            return loaded;
    }
    Engine::GameObject* copy = Engine::Instantiate(viewTemplate.gameObject(), viewFolder.Get());
    View* view = copy ? copy->GetComponent<View>() : nullptr;
    if (!view)
        return nullptr;
    copy->SetName(name);
    // Gives all pictures of the view one common sorting order, whatever the template had.
    for (Engine::SpriteRenderer* picture : copy->GetComponentsInChildren<Engine::SpriteRenderer>(true))
        picture->sortingOrder = kViewSortingOrder;
    // Advanced before use, so after enabling the first view stands at x = 8, the second at 16 and
    // the third at 24. A reused view or a failed load returns earlier and takes up no slot.
    mViewLastX += kViewSpacing;
    // Depth comes from the template; x and y are replaced by the slot.
    const float z = viewTemplate.transform().localPosition().z;
    copy->transform().SetLocalPosition({mViewLastX, kViewHeight, z});
    mLoadedViews.emplace_back(view);
    return view;
}

Engine::RectTransform* DialogController::GetStagePosition(StagePosition position) const {
    // Null without a stage or for StagePosition::None. The portrait calls store that null in their
    // options as it is.
    const Stage* stage = ActiveStage();
    const auto it = mStagePositionToName.find(position);
    return stage && it != mStagePositionToName.end() ? stage->GetPosition(it->second) : nullptr;
}

std::string DialogController::SubstituteName(const std::string& text) {
    const auto& services = StoryServices::Get();
    // Without a pronoun service the set counts as None, which falls through to "them" below.
    const auto pronouns = services.pronounSet ? services.pronounSet() : Talvorin::PronounSet::None;
    std::string out = text;
    ReplaceAll(out, "{$gender}",
               pronouns == Talvorin::PronounSet::HeHim    ? "him"
               : pronouns == Talvorin::PronounSet::SheHer ? "her"
                                                          : "them");
    // Done after the pronoun, so a player name that contains "{$gender}" is shown literally.
    // Without a name service the placeholder is removed.
    ReplaceAll(out, "{$nombre}", services.playerName ? services.playerName() : std::string());
    return out;
}

void DialogController::Say(Character* character, const std::string& text, std::function<void()> onDone,
                           bool waitForInput, bool fadeWhenDone) {
    // The controller's own dialog comes first, then whatever GetSayDialog provides. If neither
    // exists the method returns before a token is issued, and onDone is not called.
    SayDialog* dialog = sayDialog.Get() ? sayDialog.Get() : SayDialog::GetSayDialog();
    if (!dialog)
        return;
    SayDialog::SetActiveSayDialog(dialog);
    dialog->gameObject().SetActive(true);
    dialog->SetCharacter(character);
    auto done = Guard(CallbackTokenType::Say, [this, onDone = std::move(onDone)] {
        // Checked when the line ends, not when it starts: if this object has become inactive by
        // then, onDone is skipped, though Guard still releases the token.
        if (onDone && gameObject().activeInHierarchy())
            onDone();
    });
    dialog->Say(SubstituteName(text), true, waitForInput, fadeWhenDone, std::move(done));
}

void DialogController::SayGendered(Character* character, const std::string& theyThem, const std::string& heHim,
                                   const std::string& sheHer, std::function<void()> onDone, bool waitForInput,
                                   bool fadeWhenDone) {
    const auto& services = StoryServices::Get();
    const auto pronouns = services.pronounSet ? services.pronounSet() : Talvorin::PronounSet::None;
    const std::string& text = pronouns == Talvorin::PronounSet::HeHim    ? heHim
                              : pronouns == Talvorin::PronounSet::SheHer ? sheHer
                                                                         : theyThem;
    // The line now holds two tokens, this one and the one Say adds around it. At the end Say's
    // guard runs first and calls this one, so losing either token silences onDone.
    auto done = Guard(CallbackTokenType::SayGendered, std::move(onDone));
    Say(character, text, std::move(done), waitForInput, fadeWhenDone);
}

void DialogController::SayLine(Character* character, const std::array<std::string, 3>& texts,
                               const std::string& expression, bool isGendered, std::function<void()> onDone,
                               bool waitForInput, bool fadeWhenDone) {
    const Stage* stage = ActiveStage();
    // An expression for a character who is not on the stage is skipped without a message, as
    // showing it would bring up a portrait nobody placed. A name the character has no portrait for
    // is logged, and the line is still said.
    if (!expression.empty() && character && stage &&
        std::find(stage->charactersOnStage.begin(), stage->charactersOnStage.end(), character) !=
            stage->charactersOnStage.end()) {
        if (const Character::Portrait* portrait = character->GetPortrait(expression))
            PortraitChangeExpression(character, portrait->layers, nullptr);
        else
            Engine::Debug::LogError("Character " + character->NameText() + " has no expression " + expression);
    }
    if (isGendered)
        SayGendered(character, texts[0], texts[1], texts[2], std::move(onDone), waitForInput, fadeWhenDone);
    else
        Say(character, texts[0], std::move(onDone), waitForInput, fadeWhenDone);
}

// Says one entry and lets its callback start the next, with the list handed along from step to
// step. onEntryDone receives the index of the entry just finished and runs before the next begins;
// for the last entry onTextDone follows it. An index past the end, as with an empty list, returns
// without calling either.
void DialogController::SayTextArray(Character* character, std::vector<std::string> texts, std::size_t index,
                                    std::function<void()> onTextDone, std::function<void(std::size_t)> onEntryDone,
                                    bool waitForInput, bool fadeWhenDone) {
    if (index >= texts.size())
        return;
    const bool last = index + 1 >= texts.size();
    // Copied out because the list is moved into the closure below, before Say needs the text.
    const std::string text = texts[index];
    auto next = [this, character, texts = std::move(texts), index, last, onTextDone, onEntryDone]() mutable {
        if (onEntryDone)
            onEntryDone(index);
        if (last) {
            if (onTextDone)
                onTextDone();
            return;
        }
        // The entries after the first are said with both flags on.
        SayTextArray(character, std::move(texts), index + 1, std::move(onTextDone), std::move(onEntryDone), true, true);
    };
    // Each entry gets a fresh token, so StopSayDialog breaks the chain at whichever entry is
    // showing.
    auto done = Guard(CallbackTokenType::SayTextArray, std::move(next));
    // Entries before the last wait for input and do not fade. With three texts from index 0 and
    // both flags false, the first two are said with true, false and the third with true, true. The
    // caller's own flags therefore count only when the starting entry is also the last.
    Say(character, text, std::move(done), last ? waitForInput : true, last ? fadeWhenDone : false);
}

void DialogController::RunPortrait(PortraitOptions options, float fadeDuration, float moveDuration,
                                   bool waitUntilFinished, std::function<void()> onDone) {
    auto done = Guard(CallbackTokenType::Portrait, std::move(onDone));
    Stage* stage = ActiveStage();
    if (!stage) {
        // With no stage there is nothing to wait for, so the callback runs at once, before this
        // method returns, and a sequence built on it goes on.
        done();
        return;
    }
    options.fadeDuration = fadeDuration; // the request's own, not the stage's defaults
    options.moveDuration = moveDuration;
    options.waitUntilFinished = waitUntilFinished;
    stage->RunPortraitCommand(std::move(options), std::move(done));
}

void DialogController::PortraitShow(Character* character, Sprites sprites, float fadeDuration, float moveDuration,
                                    StagePosition from, StagePosition to, std::function<void()> onDone,
                                    bool waitUntilFinished, FacingDirection facing) {
    PortraitOptions options(false);
    options.character = character;
    options.display = DisplayType::Show;
    options.portraits = std::move(sprites);
    options.fromPosition = GetStagePosition(from);
    options.toPosition = GetStagePosition(to);
    // Equal positions mean no movement. PortraitChangeExpression relies on this by passing None
    // twice, which also leaves both position pointers null.
    options.move = from != to;
    options.facing = facing;
    RunPortrait(std::move(options), fadeDuration, moveDuration, waitUntilFinished, std::move(onDone));
}

void DialogController::PortraitChangeExpression(Character* character, Sprites sprites, std::function<void()> onDone,
                                                bool waitUntilFinished) {
    PortraitShow(character, std::move(sprites), 0, 0, StagePosition::None, StagePosition::None, std::move(onDone),
                 waitUntilFinished);
}

void DialogController::PortraitHide(Character* character, float fadeDuration, float moveDuration, StagePosition to,
                                    std::function<void()> onDone, bool waitUntilFinished) {
    PortraitOptions options(false);
    options.character = character;
    options.display = DisplayType::Hide;
    options.toPosition = GetStagePosition(to);
    // None hides the character where it stands.
    options.move = to != StagePosition::None;
    RunPortrait(std::move(options), fadeDuration, moveDuration, waitUntilFinished, std::move(onDone));
}

void DialogController::PortraitReplace(Character* replaced, Character* character, Sprites sprites, float fadeDuration,
                                       float moveDuration, StagePosition from, std::function<void()> onDone,
                                       bool waitUntilFinished) {
    PortraitOptions options(false);
    options.character = character;
    options.replacedCharacter = replaced;
    options.display = DisplayType::Replace;
    options.portraits = std::move(sprites);
    options.fromPosition = GetStagePosition(from);
    // Movement depends on `from` alone, and no target position is set in the options here.
    options.move = from != StagePosition::None;
    RunPortrait(std::move(options), fadeDuration, moveDuration, waitUntilFinished, std::move(onDone));
}

void DialogController::MoveToFront(Character* character) {
    if (Stage* stage = ActiveStage()) {
        PortraitOptions options(false);
        options.character = character;
        options.display = DisplayType::MoveToFront;
        options.showFast = true;
        // No Guard and no callback: this request has no token and cannot be cancelled through one.
        stage->RunPortraitCommand(std::move(options), nullptr);
    }
}

void DialogController::PortraitFade(Character* character, float alpha, float duration, std::function<void()> onDone) {
    // Guarded first, so the early exits below go through the same wrapper and release the token.
    auto done = Guard(CallbackTokenType::PortraitFade, std::move(onDone));
    Talvorin::ImageGroup* group = character ? character->State().group : nullptr;
    Engine::CanvasGroup* canvasGroup = group ? group->CanvasGroup() : nullptr;
    if (!canvasGroup) {
        // A character without a portrait group, or a null character, has nothing to fade and
        // finishes immediately.
        done();
        return;
    }
    // An earlier fade still running on this group would keep writing alpha against the new one.
    Engine::Tweens::Kill(canvasGroup);
    if (duration <= 0) {
        // Zero or negative durations set the value directly, and the callback runs before this
        // method returns.
        canvasGroup->alpha = alpha;
        done();
        return;
    }
    Engine::DOFade(*canvasGroup, alpha, duration).OnComplete(std::move(done));
}

void DialogController::FadeToView(View* view, float duration, bool fadeOut, std::function<void()> onDone) {
    // A story command or a {flash} may have put its own picture in the shared fade since.
    if (fadeToBlackTexture)
        CameraManager::Instance().SetScreenFadeTexture(fadeToBlackTexture);
    // Without a storyCamera the main camera is used, as in the other camera requests below.
    CameraManager::Instance().FadeToView(storyCamera.Get() ? storyCamera.Get() : Engine::Camera::main(), view, duration,
                                         fadeOut, Guard(CallbackTokenType::FadeToView, std::move(onDone)));
}

void DialogController::AlphaToView(View* view, float duration, bool fadeOut, std::function<void()> onDone) {
    CameraManager::Instance().AlphaToView(storyCamera.Get() ? storyCamera.Get() : Engine::Camera::main(), view,
                                          duration, fadeOut, Guard(CallbackTokenType::AlphaToView, std::move(onDone)));
}

void DialogController::MoveToView(float duration, View* view, std::function<void()> onDone) {
    // A null view returns before a token is issued, and onDone is not called.
    if (!view)
        return;
    CameraManager::Instance().PanToPosition(storyCamera.Get() ? storyCamera.Get() : Engine::Camera::main(),
                                            view->transform().position(), view->viewSize, duration,
                                            Guard(CallbackTokenType::MoveToView, std::move(onDone)));
}

void DialogController::ShakeCamera(float duration, float strength, std::function<void()> onDone) {
    // The one strength value is passed for both strength arguments.
    CameraManager::Instance().Shake(storyCamera.Get() ? storyCamera.Get() : Engine::Camera::main(), duration, strength,
                                    strength, Guard(CallbackTokenType::ShakeCamera, std::move(onDone)), 10);
}

void DialogController::Menu(const std::string& text, bool juicy, const MenuDialog::OptionConfiguration& configuration,
                            std::function<void(const std::string&)> onSelected) {
    MenuDialog* dialog = menuDialog.Get() ? menuDialog.Get() : MenuDialog::GetMenuDialog();
    if (!dialog)
        return;
    MenuDialog::SetActiveMenuDialog(dialog);
    dialog->gameObject().SetActive(true);
    // The callback receives this substituted text, not the raw one: with the player name Sam, "Ask
    // {$nombre}" is shown and reported as "Ask Sam".
    const std::string shown = SubstituteName(text);
    // Options have a token apiece. Choosing one releases its own, while those of the other options
    // stay until StopMenu, ResetTokenType or a token reset clears them.
    auto done = Guard(CallbackTokenType::Menu, [onSelected = std::move(onSelected), shown] {
        if (onSelected)
            onSelected(shown);
    });
    Tessel::Menu* standIn = juicy ? &mFakeJuicyMenu : &mFakeMenu;
    // A plain option passes null instead of a configuration. Otherwise the pointer refers to the
    // caller's object, which may be a temporary that ends with the call.
    const bool configured = juicy || configuration.cost || configuration.bSkinnedButton;
    dialog->AddOption(shown, std::move(done), standIn, configured ? &configuration : nullptr);
}

DialogInput* DialogController::Input() const {
    if (DialogInput* input = dialogInput.Get())
        return input;
    // Falls back to the input of the say dialog in use; the result is null when there is neither,
    // so callers must check it.
    SayDialog* dialog = sayDialog.Get() ? sayDialog.Get() : SayDialog::ActiveSayDialog();
    return dialog ? &dialog->Input() : nullptr;
}

void DialogController::PlayContinueButtonAnimation(bool play) {
    if (SayDialog* dialog = sayDialog.Get() ? sayDialog.Get() : SayDialog::ActiveSayDialog())
        dialog->PlayContinueButtonAnimation(play);
}

void DialogController::DisableDialogInput(bool disable, bool hideButton, DialogInput::ClickMode clickMode) {
    // The button is hidden only when both flags are true; hideButton has no effect while enabling.
    if (Engine::GameObject* button = storyDialogButton.Get())
        button->SetActive(!(disable && hideButton));
    if (DialogInput* input = Input())
        input->SetClickmode(disable ? DialogInput::ClickMode::Disabled : clickMode);
}

void DialogController::ForceNextLine() {
    if (DialogInput* input = Input())
        input->SetNextLineFlag();
}

void DialogController::MenuTimer(float duration, std::function<void(const std::string&)> onDone,
                                 const std::string& defaultText) {
    MenuDialog* dialog = menuDialog.Get() ? menuDialog.Get() : MenuDialog::ActiveMenuDialog();
    if (!dialog)
        return;
    // When the timer ends, onDone gets defaultText exactly as passed in; unlike the text in Menu,
    // it has no placeholders replaced.
    dialog->ShowTimer(duration, Guard(CallbackTokenType::MenuTimer, [onDone = std::move(onDone), defaultText] {
                          if (onDone)
                              onDone(defaultText);
                      }));
}

void DialogController::StopSayDialog() {
    // The three types go together because one line can be nested in all of these guards. They are
    // dropped before Stop, so a callback fired while the dialog is stopping finds no token.
    ResetTokenType(CallbackTokenType::Say);
    ResetTokenType(CallbackTokenType::SayGendered);
    ResetTokenType(CallbackTokenType::SayTextArray);
    if (SayDialog* dialog = sayDialog.Get() ? sayDialog.Get() : SayDialog::ActiveSayDialog())
        dialog->Stop();
}

void DialogController::StopMenu() {
    // Options and timer are cancelled before Clear for the same reason as in StopSayDialog.
    ResetTokenType(CallbackTokenType::Menu);
    ResetTokenType(CallbackTokenType::MenuTimer);
    if (MenuDialog* dialog = menuDialog.Get() ? menuDialog.Get() : MenuDialog::ActiveMenuDialog())
        dialog->Clear();
}

void DialogController::ClearLoadedViews() {
    // Views the scene has already destroyed are filtered out by LoadedViews; clearing the list
    // then drops their dead refs too. mViewLastX is not rewound here, so views loaded next
    // continue the row until OnEnable sets it to 0.
    for (View* view : LoadedViews())
        Engine::Object::Destroy(&view->gameObject());
    mLoadedViews.clear();
}

// Ends what is running and removes the loaded characters and views, but leaves the active dialogs
// and the fade texture alone, so the controller can be used again without being re-enabled.
void DialogController::SoftClose() {
    StopMenu();
    PlayContinueButtonAnimation(false);
    mActiveStage = nullptr;
    // Drops tokens of all types, camera and portrait ones included, before the objects they wait
    // on are torn down.
    ResetTokens();
    StopSayDialog();
    Stage* stage = stageDialog.Get();
    for (Character* character : LoadedCharacters()) {
        if (Talvorin::ImageGroup* group = character->State().group) {
            // Tweens on the canvas group, the rect and the group itself are killed before the
            // object goes, since they would otherwise go on writing to a destroyed target.
            Engine::Tweens::Kill(group->CanvasGroup());
            Engine::Tweens::Kill(group->rectTransform());
            Engine::Tweens::Kill(group);
            Engine::Object::Destroy(&group->gameObject());
            // Clears the character's pointer to the group that was just destroyed.
            character->State() = PortraitState{};
        }
        // The stage's list holds plain pointers, so the character must leave it before being
        // destroyed.
        if (stage)
            std::erase(stage->charactersOnStage, character);
        Engine::Object::Destroy(&character->gameObject());
    }
    mLoadedCharacters.clear();
    ClearLoadedViews();
    CameraManager::Instance().Stop();
}

void DialogController::Close() {
    // Runs first because stopping the dialogs falls back to the active ones when this controller
    // has none set; unsetting them earlier would leave that fallback nothing to stop.
    SoftClose();
    fadeToBlackTexture.reset();
    SayDialog::SetActiveSayDialog(nullptr);
    MenuDialog::SetActiveMenuDialog(nullptr);
}

} // namespace Tessel
