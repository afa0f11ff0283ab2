/*
 * Puts the account questions on screen and turns each into a task that ends with the player's
 * answer. The picker and the link conflict each create a dialog object and answer Cancel when it
 * cannot be made; the plain modal is assembled through a builder. Empty texts are skipped in the
 * picker and the modal, so the caller chooses the visible parts by filling them in.
 */
#include "account/ModalAccountDialogs.h"

#include "account/LoginConflictDialog.h"
#include "account/PickLoginDialog.h"
#include "foundation/Logger.h"
#include "ui/ModalBuilder.h"

namespace Talvorin {

Engine::Task<LoginDialogButton> ModalAccountDialogs::ShowPicker(const LoginPickerForm& form) {
    PickLoginDialog* dialog = PickLoginDialog::Create();
    if (!dialog) {
        Logger::LogError("The login picker could not be made; the pick is cancelled");
        co_return LoginDialogButton::Cancel;
    }
    if (!form.title.empty())
        dialog->Title(form.title);
    if (!form.description.empty())
        dialog->Description(form.description);
    if (!form.bottomText.empty())
        dialog->BottomText(form.bottomText);
    if (!form.termText.empty())
        dialog->TermText(form.termText);
    // Buttons not listed in the form stay hidden, because Create has already reset the dialog.
    for (const auto& b : form.buttons) {
        switch (b.button) {
        case LoginDialogButton::Facebook: dialog->ConfigureFacebookButton(b.label); break;
        case LoginDialogButton::Google: dialog->ConfigureGoogleButton(b.label); break;
        case LoginDialogButton::Apple: dialog->TryConfigureAppleButton(b.label); break;
        case LoginDialogButton::Guest: dialog->ConfigureGuestButton(b.label); break;
        case LoginDialogButton::Cancel: dialog->ConfigureCancelButton(b.label); break;
        // The toggle does not end the dialog, so an entry for it here is ignored; toggleLabel
        // below is what makes it appear.
        case LoginDialogButton::Toggle: break;
        }
    }
    if (form.toggleLabel) {
        // Copied so that a toggle during the wait does not read the form, which is only held by
        // reference.
        auto onToggle = form.onToggle;
        dialog->ConfigureToggleButton(false, *form.toggleLabel, [dialog, onToggle] {
            if (onToggle)
                onToggle(dialog->ToggleValue());
        });
    }
    // The task installs the callback that receives the press, so it has to be taken before
    // waiting; a press with no callback is dropped.
    auto task = dialog->DialogTask();
    const LoginDialogButton pressed = co_await task;
    // Closes the dialog only after the answer is in a local, since this destroys its game object.
    dialog->Shutdown();
    co_return pressed;
}

Engine::Task<ModalButton> ModalAccountDialogs::ShowModal(const AccountModal& modal) {
    ModalBuilder builder;
    if (!modal.title.empty())
        builder.Title(modal.title);
    if (!modal.description.empty()) {
        // A key goes through the builder's localized path; finished text has to take the other
        // one.
        if (modal.descriptionIsKey)
            builder.Description(modal.description);
        else
            builder.DescriptionUnlocalized(modal.description);
    }
    if (!modal.green0.empty()) {
        builder.GreenButton0(ButtonType::Default, modal.green0);
        // A size of 0 or less leaves the builder's own font size in place.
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
