#pragma once
// The login sequence's picker: login, link, "continue without linking" (with its toggle) and
// "where to link later" are this one dialog with different parts shown. One instance answers one
// question; the back key does nothing, so the player leaves only through its buttons.

#include "account/LoginDialogButton.h"
#include "ui/IBackButtonHandler.h"
#include "ui/UIBase.h"

#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Toggle.h"

#include <functional>
#include <string>

namespace Talvorin {

class PickLoginDialog : public Engine::Cloneable<PickLoginDialog, UIBase>, public IBackButtonHandler {
public:
    static constexpr const char* kTemplatePath = "Assets/Prefabs/Dialogs/PickLoginDialog.prefab";
    static constexpr const char* kLinkContext = "login_popup";
    using DialogButton = LoginDialogButton;

    Engine::Ref<Engine::RectTransform> titlePanel, descriptionPanel, buttonPanel, togglePanel, bottomTextPanel;
    Engine::Ref<Engine::TextLabel> titleText, descriptionText, bottomText, termText, toggleText;
    Engine::Ref<Engine::Button> facebookButton, googleButton, appleButton, guestButton, cancelButton;
    Engine::Ref<Engine::TextLabel> facebookText, googleText, appleText, guestText, cancelText;
    Engine::Ref<Engine::Toggle> suppressToggle;
    // The keys shown as title and description (the texts themselves when not localized), which
    // a headless run's report names the dialog by.
    std::string titleKey, descriptionKey;

    // A new dialog on top of the dialog layer (its template registered on first use), set up with
    // every part hidden; none when it cannot be made.
    static PickLoginDialog* Create();
    static void RegisterTemplates();

    void VisitReferences(Engine::ReferenceVisitor& visitor) override;
    void Update() override;
    void Shutdown() override;
    bool Back() override { return true; }

    PickLoginDialog& SetupTask();
    void Setup(std::function<void(DialogButton)> buttonCallback, std::function<void()> finishCallback);
    PickLoginDialog& Title(const std::string& id, bool isLocalized = true);
    PickLoginDialog& Description(const std::string& id, bool isLocalized = true);
    PickLoginDialog& BottomText(const std::string& id, bool isLocalized = true);
    PickLoginDialog& TermText(const std::string& id, bool isLocalized = true);
    PickLoginDialog& ConfigureFacebookButton(const std::string& label, bool isLocalized = true, bool bEnabled = true);
    PickLoginDialog& ConfigureGoogleButton(const std::string& label, bool isLocalized = true, bool bEnabled = true);
    PickLoginDialog& ConfigureGuestButton(const std::string& label, bool isLocalized = true, bool bEnabled = true);
    PickLoginDialog& ConfigureCancelButton(const std::string& label, bool isLocalized = true, bool bEnabled = true);
    // Not on Android; this build always offers it.
    PickLoginDialog& TryConfigureAppleButton(const std::string& label, bool isLocalized = true, bool bEnabled = true);
    PickLoginDialog& ConfigureToggleButton(bool isOn, const std::string& label, std::function<void()> toggleCallback,
                                           bool isLocalized = true, bool bEnabled = true);
    bool ToggleValue() const { return suppressToggle && suppressToggle->isOn(); }
    // The first button pressed.
    Engine::Task<DialogButton> DialogTask();
    void Reset();

private:
    PickLoginDialog& ConfigureButton(Engine::Ref<Engine::Button>& button, Engine::Ref<Engine::TextLabel>& text,
                                     DialogButton reports, const std::string& label, bool isLocalized, bool bEnabled);
    void Pressed(DialogButton button);

    std::function<void(DialogButton)> mButtonCallback;
    std::function<void()> mFinishCallback;
    std::function<void()> mToggleCallback;
};

} // namespace Talvorin
