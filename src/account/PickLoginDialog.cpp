/*
 * Runs the login picker from creation to destruction. Create instantiates the template and hides
 * its parts, and the configuring methods then show the parts they are given and return the dialog
 * for chaining. A click goes through Pressed to the one stored button callback, which DialogTask
 * uses to complete its task. A press does not close the dialog; the owner calls Shutdown for that.
 */
#include "account/PickLoginDialog.h"

#include "core/localization/LocalizationManager.h"
#include "ui/TextLinkPress.h"
#include "ui/UIHost.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/ReferenceVisitor.h"
#include "engine/core/Tasks.h"
#include "engine/core/Templates.h"

namespace Talvorin {

namespace {

std::string Text(const std::string& id, bool isLocalized) {
    if (!isLocalized)
        return id;
    const auto* localization = LocalizationManager::Instance();
    // Without a localization manager the key itself is shown behind a marker, so "abc" appears as
    // "::abc".
    return localization ? localization->GetText(id) : "::" + id;
}

// A part the template leaves unset is passed over, so callers need not test for it.
template <class T>
void SetShown(Engine::Ref<T>& part, bool shown) {
    if (part)
        part->gameObject().SetActive(shown);
}

void ShowLabel(Engine::Ref<Engine::RectTransform>& panel, Engine::Ref<Engine::TextLabel>& label,
               const std::string& text) {
    SetShown(panel, true);
    SetShown(label, true);
    if (label)
        label->SetText(text);
}

} // namespace

PickLoginDialog* PickLoginDialog::Create() {
    RegisterTemplates();
    Engine::GameObject* object = Engine::Templates::Instantiate(kTemplatePath, UIHost::Get()->DialogParent());
    PickLoginDialog* dialog = object ? object->GetComponent<PickLoginDialog>() : nullptr;
    if (!dialog)
        return nullptr;
    object->SetAsLastSibling();
    // Resets before showing, so the dialog does not appear with the template's parts still
    // visible.
    dialog->SetupTask();
    dialog->UIBase::Show();
    return dialog;
}

void PickLoginDialog::VisitReferences(Engine::ReferenceVisitor& visitor) {
    visitor.Visit(titlePanel, descriptionPanel, buttonPanel, togglePanel, bottomTextPanel);
    visitor.Visit(titleText, descriptionText, bottomText, termText, toggleText);
    visitor.Visit(facebookButton, googleButton, appleButton, guestButton, cancelButton);
    visitor.Visit(facebookText, googleText, appleText, guestText, cancelText);
    visitor.Visit(suppressToggle);
}

// Only the first call resets. Later calls, such as the one in Setup, keep the texts and buttons
// already configured.
PickLoginDialog& PickLoginDialog::SetupTask() {
    if (!mbInit) {
        UIBase::Initialize();
        Reset();
        // Must follow Reset, which clears this flag itself; set earlier, it would be lost and
        // Shutdown would return without doing anything.
        mbInit = true;
    }
    return *this;
}

void PickLoginDialog::Setup(std::function<void(DialogButton)> buttonCallback, std::function<void()> finishCallback) {
    SetupTask();
    mButtonCallback = std::move(buttonCallback);
    mFinishCallback = std::move(finishCallback);
}

PickLoginDialog& PickLoginDialog::Title(const std::string& id, bool isLocalized) {
    // Keeps the id as passed in, not the translated text.
    titleKey = id;
    ShowLabel(titlePanel, titleText, Text(id, isLocalized));
    return *this;
}

PickLoginDialog& PickLoginDialog::Description(const std::string& id, bool isLocalized) {
    descriptionKey = id;
    ShowLabel(descriptionPanel, descriptionText, Text(id, isLocalized));
    return *this;
}

PickLoginDialog& PickLoginDialog::BottomText(const std::string& id, bool isLocalized) {
    ShowLabel(bottomTextPanel, bottomText, Text(id, isLocalized));
    return *this;
}

PickLoginDialog& PickLoginDialog::TermText(const std::string& id, bool isLocalized) {
    // Shares its panel with BottomText, so either of the two brings the panel up and both can be
    // shown together.
    ShowLabel(bottomTextPanel, termText, Text(id, isLocalized));
    return *this;
}

PickLoginDialog& PickLoginDialog::ConfigureButton(Engine::Ref<Engine::Button>& button,
                                                  Engine::Ref<Engine::TextLabel>& text, DialogButton reports,
                                                  const std::string& label, bool isLocalized, bool bEnabled) {
    SetShown(buttonPanel, true);
    if (!button)
        return *this;
    button->gameObject().SetActive(true);
    button->SetInteractable(bEnabled);
    if (text)
        text->SetText(Text(label, isLocalized));
    // Old listeners go first, so configuring a button twice still reports one press per click,
    // with the latest meaning.
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([this, reports] { Pressed(reports); });
    return *this;
}

PickLoginDialog& PickLoginDialog::ConfigureFacebookButton(const std::string& label, bool isLocalized, bool bEnabled) {
    return ConfigureButton(facebookButton, facebookText, DialogButton::Facebook, label, isLocalized, bEnabled);
}

PickLoginDialog& PickLoginDialog::ConfigureGoogleButton(const std::string& label, bool isLocalized, bool bEnabled) {
    return ConfigureButton(googleButton, googleText, DialogButton::Google, label, isLocalized, bEnabled);
}

PickLoginDialog& PickLoginDialog::ConfigureGuestButton(const std::string& label, bool isLocalized, bool bEnabled) {
    return ConfigureButton(guestButton, guestText, DialogButton::Guest, label, isLocalized, bEnabled);
}

PickLoginDialog& PickLoginDialog::ConfigureCancelButton(const std::string& label, bool isLocalized, bool bEnabled) {
    return ConfigureButton(cancelButton, cancelText, DialogButton::Cancel, label, isLocalized, bEnabled);
}

PickLoginDialog& PickLoginDialog::TryConfigureAppleButton(const std::string& label, bool isLocalized, bool bEnabled) {
    return ConfigureButton(appleButton, appleText, DialogButton::Apple, label, isLocalized, bEnabled);
}

PickLoginDialog& PickLoginDialog::ConfigureToggleButton(bool isOn, const std::string& label,
                                                        std::function<void()> toggleCallback, bool isLocalized,
                                                        bool bEnabled) {
    SetShown(togglePanel, true);
    if (!suppressToggle)
        return *this;
    suppressToggle->gameObject().SetActive(true);
    suppressToggle->SetInteractable(bEnabled);
    // Set before the listener, so the first state is no change.
    suppressToggle->SetIsOnWithoutNotify(isOn);
    if (toggleText)
        toggleText->SetText(Text(label, isLocalized));
    suppressToggle->onValueChanged.RemoveAllListeners();
    // The new value is not passed on; a callback that needs it asks the dialog, as ShowPicker does
    // with ToggleValue. The member is read when the toggle changes, so storing it after this line
    // is enough.
    suppressToggle->onValueChanged.AddListener([this](bool) {
        UIHost::PlayButtonClick();
        if (mToggleCallback)
            mToggleCallback();
    });
    mToggleCallback = std::move(toggleCallback);
    return *this;
}

// Takes over the button callback, replacing one given to Setup, so a dialog reports either through
// its task or through Setup's callback.
Engine::Task<PickLoginDialog::DialogButton> PickLoginDialog::DialogTask() {
    Engine::TaskCompletionSource<DialogButton> pressed;
    // The lambda holds its own copy of the completion source, which keeps it usable after this
    // method returns. TrySetResult accepts the first press and ignores later ones, so a quick
    // second click before Shutdown does no harm.
    mButtonCallback = [pressed](DialogButton button) mutable { pressed.TrySetResult(button); };
    return pressed.GetTask();
}

void PickLoginDialog::Pressed(DialogButton button) {
    UIHost::PlayButtonClick();
    if (mButtonCallback)
        mButtonCallback(button);
}

void PickLoginDialog::Update() { TextLinkPress::Handle(termText.Get(), kLinkContext); }

// Returns the dialog to its blank state: callbacks and listeners dropped, parts hidden, keys
// cleared. It serves both the first setup and the shutdown.
void PickLoginDialog::Reset() {
    SetShown(appleButton, false);
    mButtonCallback = nullptr;
    mFinishCallback = nullptr;
    mToggleCallback = nullptr;
    for (auto* button : {&facebookButton, &googleButton, &appleButton, &guestButton, &cancelButton}) {
        if (*button)
            (*button)->onClick.RemoveAllListeners();
        SetShown(*button, false);
    }
    if (suppressToggle)
        suppressToggle->onValueChanged.RemoveAllListeners();
    SetShown(suppressToggle, false);
    for (auto* panel : {&titlePanel, &descriptionPanel, &buttonPanel, &togglePanel, &bottomTextPanel})
        SetShown(*panel, false);
    for (auto* label : {&titleText, &descriptionText, &bottomText, &termText})
        SetShown(*label, false);
    titleKey.clear();
    descriptionKey.clear();
    // Lets SetupTask run in full again, and makes a further Shutdown return at once.
    mbInit = false;
}

void PickLoginDialog::Shutdown() {
    if (!mbInit)
        return;
    // Runs before Reset, which would clear it, and through a copy, so the function stays alive
    // even if the member is reassigned during the call.
    if (auto finish = mFinishCallback)
        finish();
    Reset();
    Hide();
    Engine::Object::Destroy(&gameObject());
}

} // namespace Talvorin
