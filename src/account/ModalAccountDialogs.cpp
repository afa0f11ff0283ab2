#include "account/ModalAccountDialogs.h"

#include "account/LoginConflictDialog.h"
#include "core/localization/LocalizationManager.h"
#include "foundation/Logger.h"
#include "ui/ModalBuilder.h"

#include <map>

namespace Talvorin {

namespace {

std::string Localized(const std::string& key) {
    const auto* localization = LocalizationManager::Instance();
    return localization ? localization->GetText(key) : "::" + key;
}

} // namespace

Engine::Task<LoginDialogButton> ModalAccountDialogs::ShowPicker(const LoginPickerForm& form) {
    ModalBuilder builder;
    if (!form.title.empty())
        builder.Title(form.title);
    if (!form.bottomText.empty() || !form.termText.empty()) {
        // The bottom and terms texts go below the description, whose links the dialog opens.
        std::string text;
        for (const std::string* key : {&form.description, &form.bottomText, &form.termText}) {
            if (key->empty())
                continue;
            if (!text.empty())
                text += key == &form.bottomText ? "\n\n" : "\n";
            text += Localized(*key);
        }
        builder.DescriptionUnlocalized(text);
    } else if (!form.description.empty()) {
        builder.Description(form.description);
    }
    bool hasGoogle = false;
    bool hasCancel = false;
    for (const auto& b : form.buttons) {
        hasGoogle = hasGoogle || b.button == LoginDialogButton::Google;
        hasCancel = hasCancel || b.button == LoginDialogButton::Cancel;
    }
    std::map<ModalButton, LoginDialogButton> pressed;
    for (const auto& b : form.buttons) {
        switch (b.button) {
        case LoginDialogButton::Facebook:
            builder.PurpleButton0(b.label);
            pressed[ModalButton::PurpleButton0] = b.button;
            break;
        case LoginDialogButton::Google:
            builder.GreenButton0(ButtonType::Default, b.label);
            pressed[ModalButton::GreenButton0] = b.button;
            break;
        case LoginDialogButton::Apple:
            builder.GreenButton1(ButtonType::Default, b.label);
            pressed[ModalButton::GreenButton1] = b.button;
            break;
        case LoginDialogButton::Guest:
            if (hasGoogle || !hasCancel) {
                builder.RedButton0(b.label);
                pressed[ModalButton::RedButton0] = b.button;
            } else {
                builder.GreenButton0(ButtonType::Default, b.label);
                pressed[ModalButton::GreenButton0] = b.button;
            }
            break;
        case LoginDialogButton::Cancel:
            builder.RedButton0(b.label);
            pressed[ModalButton::RedButton0] = b.button;
            break;
        case LoginDialogButton::Toggle: break;
        }
    }
    if (form.toggleLabel) {
        auto onToggle = form.onToggle;
        builder.ToggleButton(false, *form.toggleLabel, [onToggle](ModalDialog& dialog) {
            if (onToggle)
                onToggle(dialog.Toggle0Value());
        });
    }
    auto task = builder.ModalTask();
    const ModalButton button = co_await task;
    const auto it = pressed.find(button);
    co_return it == pressed.end() ? LoginDialogButton::Cancel : it->second;
}

Engine::Task<ModalButton> ModalAccountDialogs::ShowModal(const AccountModal& modal) {
    ModalBuilder builder;
    if (!modal.title.empty())
        builder.Title(modal.title);
    if (!modal.description.empty()) {
        if (modal.descriptionIsKey)
            builder.Description(modal.description);
        else
            builder.DescriptionUnlocalized(modal.description);
    }
    if (!modal.green0.empty()) {
        builder.GreenButton0(ButtonType::Default, modal.green0);
        if (modal.green0FontSize > 0)
            builder.GreenButton0FontSize(modal.green0FontSize);
    }
    if (!modal.green1.empty()) {
        builder.GreenButton1(ButtonType::Default, modal.green1);
        if (modal.green1FontSize > 0)
            builder.GreenButton1FontSize(modal.green1FontSize);
    }
    if (!modal.red0.empty()) {
        builder.RedButton0(modal.red0);
        if (modal.red0FontSize > 0)
            builder.RedButton0FontSize(modal.red0FontSize);
    }
    auto task = builder.ModalTask();
    co_return co_await task;
}

Engine::Task<LoginConflictPick> ModalAccountDialogs::ShowLinkConflict(const PeekData& current, const PeekData& other,
                                                                      LinkAccountActivity::LoginType method) {
    LoginConflictDialog* dialog = LoginConflictDialog::Create();
    if (!dialog) {
        Logger::LogError("The link conflict dialog could not be made; the link is cancelled");
        co_return LoginConflictPick::Cancel;
    }
    auto picked = dialog->SetupAsync(current, other, method);
    co_return co_await picked;
}

} // namespace Talvorin
