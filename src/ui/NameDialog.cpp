/*
 * Runs the dialog that asks for a name and pronouns, from wiring its controls to saving the answer
 * and destroying itself. Awake calls Initialize, which adds the listeners, and SetupNameDialog
 * then supplies starting values and callbacks. Edits and pronoun choices lead to ValidateData,
 * which switches the confirm button. Confirm saves, notifies the caller and the story hook, and
 * ends in Shutdown; Cancel skips the saving and the hook.
 */
#include "ui/NameDialog.h"

#include "core/localization/LocalizationManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/ReferenceVisitor.h"
#include "engine/core/ResetRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Toggle.h"
#include "save/AppSaveFileManager.h"
#include "save/PlayerName.h"
#include "save/SaveServices.h"
#include "ui/UIHost.h"

namespace Talvorin {

namespace {

// The hook lives in a function-local static, so it exists by the time of its first use from
// another file. The reset registration is made on that same first use and empties the hook, so no
// stale callback outlives a reset.
std::function<void()>& StoryHook() {
    static std::function<void()> hook;
    static const Engine::ResetRegistration reset{"Talvorin::NameDialog", [] { hook = nullptr; }};
    return hook;
}

bool IsTagCharacter(char c) { return c == '{' || c == '}' || c == '<' || c == '>'; }

} // namespace

void NameDialog::SetStoryVariablesHook(std::function<void()> hook) { StoryHook() = std::move(hook); }

void NameDialog::Awake() {
    // The guard keeps an already initialized dialog from adding its listeners a second time.
    if (!mbInit)
        Initialize();
}

void NameDialog::VisitReferences(Engine::ReferenceVisitor& visitor) {
    for (auto* ref : {&ConfirmBtn, &CancelBtn})
        visitor.Visit(*ref);
    visitor.Visit(NameInput);
    visitor.Visit(PronounToggleGroup);
    for (auto* ref : {&Title, &SubTitle1, &SubTitle2, &EnterNameTxt, &ShePronounTxt, &HePronounTxt, &TheyPronounTxt})
        visitor.Visit(*ref);
    for (auto* ref : {&ShePronounToggle, &HePronounToggle, &TheyPronounToggle})
        visitor.Visit(*ref);
}

void NameDialog::Initialize() {
    if (ConfirmBtn) {
        SetBtnLabel(*ConfirmBtn, "app.confirm", [this] { Confirm(); });
        ConfirmBtn->SetInteractable(false);
    }
    if (CancelBtn) {
        SetBtnLabel(*CancelBtn, "app.cancel", [this] { Cancel(); });
        CancelBtn->SetInteractable(false); // left only by confirming valid data
    }
    if (Engine::InputField* input = NameInput.Get()) {
        input->characterLimit = int(PlayerName::kMaxLength);
        // Checked at the end of an edit, not on each keystroke, so the confirm button keeps its
        // state while the player types.
        input->onEndEdit.AddListener([this](const std::string&) { ValidateData(); });
        // The characters that open tags or placeholders never reach the name.
        input->onValueChanged.AddListener([input](const std::string& text) {
            // Typing "A<b>" leaves "Ab". The text is written back only if something was dropped,
            // and without notification, so this listener does not trigger itself.
            std::string kept;
            for (const char c : text) {
                if (!IsTagCharacter(c))
                    kept += c;
            }
            if (kept != text)
                input->SetTextWithoutNotify(kept);
        });
    }
    const auto* localization = LocalizationManager::Instance();
    // Missing labels are skipped. Without a LocalizationManager the key itself is shown, as in
    // "::namedialog.title".
    const auto label = [&](Engine::Ref<Engine::TextLabel>& text, const char* key) {
        if (text)
            text->SetText(localization ? localization->GetText(key) : std::string("::") + key);
    };
    label(Title, "namedialog.title");
    label(SubTitle1, "namedialog.nametitle");
    label(SubTitle2, "namedialog.pronountitle");
    label(EnterNameTxt, "namedialog.entername");
    label(ShePronounTxt, "namedialog.shepronoun");
    label(HePronounTxt, "namedialog.hepronoun");
    label(TheyPronounTxt, "namedialog.theypronoun");
    const auto choose = [this](Engine::Ref<Engine::Toggle>& toggle, PronounSet pronouns) {
        if (toggle)
            toggle->onValueChanged.AddListener([this, pronouns](bool on) { ChoosePronoun(pronouns, on); });
    };
    choose(ShePronounToggle, PronounSet::SheHer);
    choose(HePronounToggle, PronounSet::HeHim);
    choose(TheyPronounToggle, PronounSet::TheyThem);
    mbInit = true;
}

void NameDialog::ChoosePronoun(PronounSet pronouns, bool on) {
    // Switching pronouns also reports the toggle that goes off; acting on that event would
    // overwrite the new choice with the old one.
    if (!on)
        return;
    mPronoun = pronouns;
    ValidateData();
}

// An empty name or PronounSet::None leaves the current value untouched. The toggles are set
// silently, so mPronoun is assigned here directly and ValidateData has to be called at the end.
void NameDialog::SetupNameDialog(const std::string& name, PronounSet pronouns, std::function<void()> callback,
                                 std::function<void(NameDialog&)> finishCallback) {
    mCallback = std::move(callback);
    mFinishCallback = std::move(finishCallback);
    if (!name.empty() && NameInput)
        NameInput->SetText(PlayerName::Clean(name));
    if (pronouns != PronounSet::None) {
        mPronoun = pronouns;
        SetPronounToggleGroup(pronouns);
    }
    ValidateData();
}

// At most one toggle ends up on, and None clears all three. No change events are sent, so
// ChoosePronoun does not run.
void NameDialog::SetPronounToggleGroup(PronounSet pronouns) {
    if (ShePronounToggle)
        ShePronounToggle->SetIsOnWithoutNotify(pronouns == PronounSet::SheHer);
    if (HePronounToggle)
        HePronounToggle->SetIsOnWithoutNotify(pronouns == PronounSet::HeHim);
    if (TheyPronounToggle)
        TheyPronounToggle->SetIsOnWithoutNotify(pronouns == PronounSet::TheyThem);
}

bool NameDialog::ValidateData() {
    // The name is judged after cleaning, so one that Clean reduces to nothing does not count.
    const bool valid = NameInput && !PlayerName::Clean(NameInput->text()).empty() && mPronoun != PronounSet::None;
    if (ConfirmBtn)
        ConfirmBtn->SetInteractable(valid);
    return valid;
}

// Stores the cleaned name, not the raw field text. The save request is made even when there is no
// app save manager to update.
void NameDialog::SaveData() {
    if (AppSaveFileManager* app = UIHost::Get()->AppSaveFileMan()) {
        app->SetPlayerName(PlayerName::Clean(NameInput ? NameInput->text() : std::string()));
        app->SetPronounSet(mPronoun);
    }
    SaveServices::SaveData()->RequestSaveAppData(false);
}

void NameDialog::Confirm() {
    if (!ValidateData())
        return; // the back key presses the disabled confirm button too
    UIHost::PlayButtonClick();
    // Saving comes before the callback and the hook so that both can already read the new name and
    // pronouns. Shutdown is last because it drops the callbacks and destroys the object.
    SaveData();
    if (mCallback)
        mCallback();
    if (!UIHost::Get()->IsNonStoryScene() && StoryHook())
        StoryHook()();
    Shutdown();
}

void NameDialog::Cancel() {
    UIHost::PlayButtonClick();
    if (mCallback)
        mCallback();
    Shutdown();
}

// The finish callback runs first, while the dialog is still intact. Clearing the callbacks and
// listeners afterwards releases what they captured and stops further input from reaching a dialog
// that is being destroyed.
void NameDialog::Shutdown() {
    if (mFinishCallback)
        mFinishCallback(*this);
    Hide();
    mCallback = nullptr;
    mFinishCallback = nullptr;
    for (auto* button : {ConfirmBtn.Get(), CancelBtn.Get()}) {
        if (button)
            button->onClick.RemoveAllListeners();
    }
    if (NameInput) {
        NameInput->onEndEdit.RemoveAllListeners();
        NameInput->onValueChanged.RemoveAllListeners();
    }
    for (auto* toggle : {ShePronounToggle.Get(), HePronounToggle.Get(), TheyPronounToggle.Get()}) {
        if (toggle)
            toggle->onValueChanged.RemoveAllListeners();
    }
    Engine::Object::Destroy(&gameObject());
    mbInit = false;
}

} // namespace Talvorin
