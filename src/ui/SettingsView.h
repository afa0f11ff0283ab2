#pragma once
// The settings dialog: the sound, music, notification and spend-confirmation switches, the
// player's backend id and the version, the name dialog and credits, linking and unlinking
// Facebook and Google, the coupon code, unlinking this device (players of one segment only)
// and deleting the account.

#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Toggle.h"
#include "ui/ISettingsAccount.h"
#include "ui/UIBase.h"

namespace Talvorin {

class ModalDialog;

class SettingsView : public Engine::Cloneable<SettingsView, UIBase> {
public:
    static constexpr const char* kTemplatePath = "Assets/Prefabs/Dialogs/SettingsView.prefab";
    // How long an unlink keeps its busy message at least, so the player can read it.
    static constexpr int kUnlinkMinimumMs = 3000;

    Engine::Ref<Engine::Toggle> muteMusicToggle, muteSFXToggle, notificationToggle, payConfirmToggle;
    Engine::Ref<Engine::Button> supportButton, nameDialogButton, creditsButton, clearTitleNewsCacheBtn, DiscordBtn,
        InstagramBtn, privacyPolicyBtn, termsOfServiceBtn, mCancelBtn;
    Engine::Ref<Engine::TextLabel> playerIdText, VersionText;
    Engine::Ref<Engine::Button> linkFacebook;
    Engine::Ref<Engine::TextLabel> linkFacebookLabel;
    Engine::Ref<Engine::Button> linkGoogle;
    Engine::Ref<Engine::TextLabel> linkGoogleLabel;
    Engine::Ref<Engine::Button> linkApple;
    Engine::Ref<Engine::TextLabel> linkAppleLabel;
    Engine::Ref<Engine::Button> unlinkDevice;
    Engine::Ref<Engine::TextLabel> unlinkDeviceLabel;
    Engine::Ref<Engine::Button> couponCodeBtn, deleteAccountBtn;

    void VisitReferences(Engine::ReferenceVisitor& visitor) override;

    void Setup(std::function<void()> finishCallback);
    void Shutdown() override;
    void ShutDownWithCallback();
    Engine::Button* GetBackButton() const { return mCancelBtn.Get(); }
    void UpdateLinkText();
    // Draws the eye to the link buttons: scrolls them into view, then gives each a short punch.
    void ShowLinkButtons();
    static constexpr float kLinkScrollSeconds = 0.4f;
    static constexpr float kLinkPunchSeconds = 0.2f;
    bool UnlinkDeviceEnabled() const { return bEnabledUnlinkDevice; }

    // What the buttons start (also for a driver that answers the dialog); each completes
    // when its flow has ended.
    Engine::Task<void> ToggleLink(SettingsLinkProvider provider);
    Engine::Task<void> UnlinkThisDevice();
    void OpenDeleteAccount();
    void OpenCoupon();
    void Cancel();

private:
    void InstallHandlers();

    std::function<void()> mFinishCallback;
    bool bEnabledUnlinkDevice = false;
};

} // namespace Talvorin
