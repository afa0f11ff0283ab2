/*
 * Builds the four fixed forms of the login picker as plain values, made of text keys and buttons;
 * a text that is not set stays empty. LoginHelper acts on the button value that comes back, not on
 * its label, so the same Guest button means a guest login, going on without a link or a plain OK,
 * depending on the form.
 */
#include "account/LoginPickerForm.h"

namespace Talvorin {

LoginPickerForm LoginPickerForm::Login() {
    LoginPickerForm form;
    form.title = "app.loginaccount.title";
    form.description = "app.loginaccount.desc";
    form.bottomText = "app.linkaccount.guestinfo";
    form.termText = "app.linkaccount.terminfo";
    form.buttons = {{LoginDialogButton::Facebook, "app.loginaccount.loginfacebook"},
                    {LoginDialogButton::Google, "app.loginaccount.logingoogle"},
                    {LoginDialogButton::Apple, "app.loginaccount.loginapple"},
                    {LoginDialogButton::Guest, "app.loginaccount.loginguest"}};
    return form;
}

LoginPickerForm LoginPickerForm::Link() {
    LoginPickerForm form;
    form.title = "app.linkaccount.title";
    form.description = "app.linkaccount.desc";
    form.bottomText = "app.linkaccount.guestinfo";
    form.buttons = {{LoginDialogButton::Facebook, "app.linkaccount.connectfacebook"},
                    {LoginDialogButton::Google, "app.linkaccount.connectgoogle"},
                    {LoginDialogButton::Apple, "app.linkaccount.connectapple"},
                    {LoginDialogButton::Guest, "app.linkaccount.connectguest"}};
    return form;
}

// The one form here with a toggle. The callback is stored in the form, so whatever it captures has
// to live as long as the form does.
LoginPickerForm LoginPickerForm::ContinueWithoutLinking(std::function<void(bool)> onToggle) {
    LoginPickerForm form;
    form.title = "app.linkaccount.title";
    form.description = "app.linkaccount.nolinkwarning";
    form.buttons = {{LoginDialogButton::Guest, "app.ok"}, {LoginDialogButton::Cancel, "app.back"}};
    form.toggleLabel = "app.linkaccount.suppresswarning";
    form.onToggle = std::move(onToggle);
    return form;
}

LoginPickerForm LoginPickerForm::LinkLocation() {
    LoginPickerForm form;
    form.title = "app.linkaccount.title";
    form.description = "app.linkaccount.linklocation";
    // With a single button the answer tells nothing, and LinkingNavigationInfo ignores it.
    form.buttons = {{LoginDialogButton::Guest, "app.ok"}};
    return form;
}

} // namespace Talvorin
