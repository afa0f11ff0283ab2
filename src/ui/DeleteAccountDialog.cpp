/*
 * Asks the player to type a fixed phrase before the deletion callback may run. Show makes the
 * dialog, Initialize wires it and sets the localized labels, and SetupDialog stores the callbacks
 * and empties the input. Each edit goes through ValidateData, which Confirm calls again before
 * acting. Confirm and Cancel both close through Shutdown.
 */
#include "ui/DeleteAccountDialog.h"

#include "core/localization/LocalizationManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/ReferenceVisitor.h"
#include "engine/core/Templates.h"
#include "ui/UIHost.h"

#include <algorithm>
#include <cctype>

namespace Talvorin {

DeleteAccountDialog* DeleteAccountDialog::Show() {
    Engine::GameObject* object = Engine::Templates::Instantiate(kTemplatePath, UIHost::Get()->DialogParent());
    DeleteAccountDialog* dialog = object ? object->GetComponent<DeleteAccountDialog>() : nullptr;
    if (!dialog)
        return nullptr;
    object->SetAsLastSibling();
    // Must name the base: the static Show of this class hides it and would create a second dialog.
    dialog->UIBase::Show();
    return dialog;
}

void DeleteAccountDialog::Awake() {
    if (!mbInit)
        Initialize();
}

void DeleteAccountDialog::VisitReferences(Engine::ReferenceVisitor& visitor) {
    visitor.Visit(confirmBtn, cancelBtn);
    visitor.Visit(nameInput);
    visitor.Visit(title, subTitle, placeholderTxt);
}

void DeleteAccountDialog::Initialize() {
    if (confirmBtn) {
        SetBtnLabel(*confirmBtn, "app.ok", [this] { Confirm(); });
        confirmBtn->SetInteractable(false);
    }
    if (cancelBtn)
        SetBtnLabel(*cancelBtn, "app.cancel", [this] { Cancel(); });
    if (nameInput)
        nameInput->onValueChanged.AddListener([this](const std::string& text) { ValidateData(text); });
    const auto* localization = LocalizationManager::Instance();
    const auto label = [&](Engine::Ref<Engine::TextLabel>& text, const char* key) {
        // With no localization manager the label shows its marked key, such as
        // "::app.deleteaccount.title".
        if (text)
            text->SetText(localization ? localization->GetText(key) : std::string("::") + key);
    };
    label(title, "app.deleteaccount.title");
    label(subTitle, "app.deleteaccount.body");
    label(placeholderTxt, "app.deleteaccount.prompt");
    mbInit = true;
}

void DeleteAccountDialog::SetupDialog(std::function<void()> callback,
                                      std::function<void(DeleteAccountDialog&)> finishCallback) {
    OnCallbackEvent = std::move(callback);
    OnFinshCallbackEvent = std::move(finishCallback);
    // Clearing the input this way does not reach the listener, so ValidateData is called by hand
    // to disable confirm.
    if (nameInput)
        nameInput->SetTextWithoutNotify("");
    ValidateData("");
}

bool DeleteAccountDialog::ValidateData(const std::string& text) {
    std::string lower = text;
    // The lambda takes an unsigned char because std::tolower is undefined for negative values,
    // which bytes of non-ASCII text can be.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    // "Delete ACCOUNT" is lowered and matches; "delete account " with a trailing space does not.
    const bool valid = lower == "delete account";
    if (confirmBtn)
        confirmBtn->SetInteractable(valid);
    return valid;
}

void DeleteAccountDialog::Confirm() {
    // The back key and a driver may press it while disabled.
    if (!ValidateData(nameInput ? nameInput->text() : std::string()))
        return;
    UIHost::PlayButtonClick();
    // A copy, because Shutdown empties the member and the callback might cause one while it runs.
    auto callback = OnCallbackEvent;
    if (callback)
        callback();
    Shutdown();
}

void DeleteAccountDialog::Cancel() {
    UIHost::PlayButtonClick();
    Shutdown();
}

void DeleteAccountDialog::Shutdown() {
    if (!mbInit)
        return;
    // Runs before the hide and the destroy, so the receiver still gets a live dialog.
    if (OnFinshCallbackEvent)
        OnFinshCallbackEvent(*this);
    Hide();
    OnCallbackEvent = nullptr;
    OnFinshCallbackEvent = nullptr;
    for (auto* button : {confirmBtn.Get(), cancelBtn.Get()}) {
        if (button)
            button->onClick.RemoveAllListeners();
    }
    if (nameInput)
        nameInput->onValueChanged.RemoveAllListeners();
    Engine::Object::Destroy(&gameObject());
    mbInit = false;
}

} // namespace Talvorin
