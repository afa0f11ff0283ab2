/*
 * Runs the settings dialog from opening to destruction. Setup loads the stored switches, asks the
 * account seam what to offer, and installs the handlers; from then on the buttons start the flows
 * below, while switches write straight to the preferences. Link and unlink flows are coroutines
 * that may outlive the dialog, so they hold a Ref to it and test that after waiting. Closing goes
 * through Shutdown, which removes the handlers before destroying the object; ShutDownWithCallback
 * first tells the opener that the dialog is finished.
 */
#include "ui/SettingsView.h"

#include "backend/LinkAccountActivity.h"
#include "backend/PlayFabTasks.h"
#include "core/analytics/AnalyticsSystem.h"
#include "core/analytics/CustomAnalytic.h"
#include "core/analytics/VisitedEvent.h"
#include "core/app/ApplicationManager.h"
#include "core/app/PlayerPrefConst.h"
#include "core/localization/LocalizationManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/ReferenceVisitor.h"
#include "engine/core/Tasks.h"
#include "engine/io/Device.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/ScrollRect.h"
#include "save/AppSaveFileManager.h"
#include "ui/CouponDialog.h"
#include "ui/DeleteAccountDialog.h"
#include "ui/MessageBox.h"
#include "ui/ModalBuilder.h"
#include "ui/ModalDialog.h"
#include "ui/PushRegistration.h"
#include "ui/SFXManager.h"
#include "ui/ScrollRectHelpers.h"
#include "ui/SettingsAccount.h"
#include "ui/SettingsLinkData.h"
#include "ui/UIHost.h"

#include <algorithm>

namespace Talvorin {

namespace {

using ActivityLoginType = LinkAccountActivity::LoginType;
using ActivityType = LinkAccountActivity::ActivityType;

void RecordActivity(ActivityLoginType type, ActivityType activity) { LinkAccountActivity::Record(type, activity); }

// Anything other than Google is recorded as Facebook, so a further provider needs its own case
// here.
ActivityLoginType ActivityTypeOf(SettingsLinkProvider provider) {
    return provider == SettingsLinkProvider::Google ? ActivityLoginType::Google : ActivityLoginType::Facebook;
}

void RefreshUserProperties() {
    if (auto* app = ApplicationManager::Instance())
        AnalyticsSystem::UpdateUserPropertiesFromPlayerPrefData(*app);
}

// The value is stored before the refresh, so that analytics reading the preferences finds the new
// setting.
void WriteToggle(std::string_view key, bool on) {
    Engine::PlayerPrefs::SetInt(key, on ? 1 : 0);
    RefreshUserProperties();
}

// A key that was never stored counts as on, and 1 is the only stored value that does.
bool ReadToggle(std::string_view key) { return Engine::PlayerPrefs::GetInt(key, 1) == 1; }

// A missing notification switch starts off, and the off is kept.
bool ReadNotificationToggle() {
    if (!Engine::PlayerPrefs::HasKey(PlayerPrefConst::PREF_NOTIFICATION_TOGGLE)) {
        // Written directly, so this first read does not trigger the analytics refresh that
        // WriteToggle performs.
        Engine::PlayerPrefs::SetInt(PlayerPrefConst::PREF_NOTIFICATION_TOGGLE, 0);
        return false;
    }
    return Engine::PlayerPrefs::GetInt(PlayerPrefConst::PREF_NOTIFICATION_TOGGLE, 0) == 1;
}

// Without a localization manager the key itself is shown behind "::", for example "::app.cancel".
std::string Text(const char* key) {
    const auto* localization = LocalizationManager::Instance();
    return localization ? localization->GetText(key) : std::string("::") + key;
}

void SetLabel(Engine::Ref<Engine::TextLabel>& label, const std::string& text) {
    if (label)
        label->SetText(text);
}

void ShowButton(Engine::Ref<Engine::Button>& button, bool shown) {
    if (button)
        button->gameObject().SetActive(shown);
}

// Ends when the slower of the two is done: with a minimum of 3000 ms, work of 500 ms takes 3000
// and work of 5000 ms takes 5000.
Engine::Task<void> WaitForBoth(Engine::Task<void> work, int minimumMs) {
    std::vector<Engine::Task<void>> both;
    both.push_back(std::move(work));
    both.push_back(Engine::Delay(minimumMs));
    co_await Engine::WhenAll(std::move(both));
}

// Lets a bool task join the void tasks of WaitForBoth. The result is written through a reference,
// so the caller's variable must live until the task has finished; the flows below keep it in their
// own coroutine and await the task there.
Engine::Task<void> AsVoid(Engine::Task<bool> task, bool& result) { result = co_await task; }

} // namespace

// There is one loop for each reference type, since a braced list must hold pointers of a single
// type. A new Ref field has to be added to its list here to reach the visitor.
void SettingsView::VisitReferences(Engine::ReferenceVisitor& visitor) {
    for (auto* ref : {&muteMusicToggle, &muteSFXToggle, &notificationToggle, &payConfirmToggle})
        visitor.Visit(*ref);
    for (auto* ref : {&supportButton, &nameDialogButton, &creditsButton, &clearTitleNewsCacheBtn, &DiscordBtn,
                      &InstagramBtn, &privacyPolicyBtn, &termsOfServiceBtn, &mCancelBtn, &linkFacebook, &linkGoogle,
                      &linkApple, &unlinkDevice, &couponCodeBtn, &deleteAccountBtn})
        visitor.Visit(*ref);
    for (auto* ref :
         {&playerIdText, &VersionText, &linkFacebookLabel, &linkGoogleLabel, &linkAppleLabel, &unlinkDeviceLabel})
        visitor.Visit(*ref);
}

// Call once for each opened dialog: the handlers are added without clearing earlier ones, and
// Shutdown is what removes them. The callback may be empty.
void SettingsView::Setup(std::function<void()> finishCallback) {
    mFinishCallback = std::move(finishCallback);
    Initialize();
    mbInit = true;
    // Set before any handler exists, so opening reports no change.
    if (muteSFXToggle)
        muteSFXToggle->SetIsOnWithoutNotify(ReadToggle(PlayerPrefConst::PREF_SOUND_TOGGLE));
    if (muteMusicToggle)
        muteMusicToggle->SetIsOnWithoutNotify(ReadToggle(PlayerPrefConst::PREF_MUSIC_TOGGLE));
    if (notificationToggle)
        notificationToggle->SetIsOnWithoutNotify(ReadNotificationToggle());
    if (payConfirmToggle)
        payConfirmToggle->SetIsOnWithoutNotify(ReadToggle(PlayerPrefConst::PREF_PURCHASECONFIRM_TOGGLE));

    // These two buttons stay hidden and are given no handler.
    ShowButton(linkApple, false);
    ShowButton(clearTitleNewsCacheBtn, false);
    // Asked once and kept, and needed before InstallHandlers and UpdateLinkText, which both depend
    // on the flag.
    bEnabledUnlinkDevice = SettingsAccount::Get()->UnlinkDeviceOffered();
    ShowButton(unlinkDevice, bEnabledUnlinkDevice);
    InstallHandlers();

    const std::string id = SettingsAccount::Get()->PlayFabId();
    SetLabel(playerIdText, "Player ID: " + id);
    // With no id the label is hidden, rather than showing a bare "Player ID: ".
    if (playerIdText)
        playerIdText->gameObject().SetActive(!id.empty());
    if (auto* app = ApplicationManager::Instance())
        SetLabel(VersionText, app->GetVersion());
    UpdateLinkText();
}

// Wires up the controls that exist; a template may leave any of them out. Several handlers capture
// the raw view pointer, which holds only because Shutdown removes them before the view is
// destroyed.
void SettingsView::InstallHandlers() {
    // Shared by the plain switches. The mute argument is a member function of the sound manager,
    // or null for a switch that has no sound to change.
    const auto toggle = [](Engine::Ref<Engine::Toggle>& ref, std::string_view key, void (SFXManager::*mute)(bool)) {
        if (!ref)
            return;
        ref->onValueChanged.AddListener([key, mute](bool on) {
            UIHost::PlayButtonClick();
            WriteToggle(key, on);
            if (mute) {
                // The switch says "on" while the manager expects "mute", hence the negation:
                // switching music on calls MuteMusic(false).
                if (SFXManager* sound = SFXManager::Instance())
                    (sound->*mute)(!on);
            }
        });
    };
    toggle(muteSFXToggle, PlayerPrefConst::PREF_SOUND_TOGGLE, &SFXManager::MuteSFX);
    toggle(muteMusicToggle, PlayerPrefConst::PREF_MUSIC_TOGGLE, &SFXManager::MuteMusic);
    if (notificationToggle) {
        notificationToggle->onValueChanged.AddListener([](bool on) {
            UIHost::PlayButtonClick();
            // The registration under way decides; the stored setting follows it.
            if (PushRegistration::Get()->RegisterPending())
                return;
            WriteToggle(PlayerPrefConst::PREF_NOTIFICATION_TOGGLE, on);
            // Passes on the setting as it reads back from the preferences, so the registration
            // follows what was stored.
            PushRegistration::Get()->EnableNotifications(ReadNotificationToggle());
        });
    }
    toggle(payConfirmToggle, PlayerPrefConst::PREF_PURCHASECONFIRM_TOGGLE, nullptr);

    // Takes the getter rather than its result, so the address is checked and any error logged at
    // the click, not when the dialog opens. A rejected address opens nothing.
    const auto open = [](Engine::Ref<Engine::Button>& button,
                         std::optional<std::string> (SettingsLinkData::*url)() const) {
        if (button) {
            button->onClick.AddListener([url] {
                UIHost::PlayButtonClick();
                if (const auto address = (SettingsLinkData::Current().*url)())
                    Engine::Device::OpenURL(*address);
            });
        }
    };
    open(DiscordBtn, &SettingsLinkData::GetDiscordUrl);
    open(InstagramBtn, &SettingsLinkData::GetInstagramUrl);
    open(privacyPolicyBtn, &SettingsLinkData::GetPrivacyPolicyUrl);
    open(termsOfServiceBtn, &SettingsLinkData::GetTermsOfServiceUrl);
    if (supportButton) {
        supportButton->onClick.AddListener([] {
            UIHost::PlayButtonClick();
            // Unlike the links above, the mail is opened even if one of its parts could not be
            // built.
            Engine::Device::OpenURL(SettingsLinkData::Current().GetFullSupportEmailString());
        });
    }

    if (nameDialogButton) {
        nameDialogButton->onClick.AddListener([] {
            UIHost::PlayButtonClick();
            if (AppSaveFileManager* app = UIHost::Get()->AppSaveFileMan())
                MessageBox::ShowNameDialog(app->PlayerName(), app->PronounSet(), {});
        });
    }
    if (creditsButton) {
        creditsButton->onClick.AddListener([this] {
            UIHost::PlayButtonClick();
            // Only hidden, not shut down: the handlers and the finish callback must still be there
            // when the credits close and the view is shown again.
            Hide();
            // The credits may outlast this view, so their callback tests a Ref instead of using
            // the raw pointer.
            Engine::Ref<SettingsView> self = this;
            ModalBuilder()
                .Title("creditsdialog.title")
                .ScrollViewText("creditsdialog.body")
                .RedButton0("app.back")
                .ModalCallback([self](ModalButton) {
                    if (self)
                        self->Show();
                });
        });
    }
    // The click cannot wait for the coroutine, so the task is handed to Forget to run on its own.
    const auto link = [this](Engine::Ref<Engine::Button>& button, SettingsLinkProvider provider) {
        if (button) {
            button->onClick.AddListener([this, provider] {
                UIHost::PlayButtonClick();
                PlayFabTasks::Forget(ToggleLink(provider));
            });
        }
    };
    link(linkFacebook, SettingsLinkProvider::Facebook);
    link(linkGoogle, SettingsLinkProvider::Google);
    // Uses the answer that Setup stored, so a hidden button does not get a handler either.
    if (bEnabledUnlinkDevice && unlinkDevice) {
        unlinkDevice->onClick.AddListener([this] {
            UIHost::PlayButtonClick();
            PlayFabTasks::Forget(UnlinkThisDevice());
        });
    }
    if (couponCodeBtn)
        couponCodeBtn->onClick.AddListener([this] { OpenCoupon(); });
    if (deleteAccountBtn)
        deleteAccountBtn->onClick.AddListener([this] { OpenDeleteAccount(); });
    if (mCancelBtn)
        mCancelBtn->onClick.AddListener([this] { Cancel(); });
}

// The two steps are independent: without a scroll view or a Google button the scrolling is
// skipped, but the buttons present are still punched.
void SettingsView::ShowLinkButtons() {
    auto* scroll = gameObject().GetComponentInChildren<Engine::ScrollRect>();
    auto* googleRect = linkGoogle ? linkGoogle->gameObject().GetComponent<Engine::RectTransform>() : nullptr;
    if (scroll && googleRect) {
        // ScrollItem does not clamp, so an element near an end could give a value such as 1.2,
        // which becomes 1 here. Only the vertical part is used.
        const float to = std::clamp(
            ScrollRectHelpers::ScrollItem(*scroll, *googleRect, ScrollRectHelpers::ScrollDestination::ScrollIntoView).y,
            0.0f, 1.0f);
        // The tween can still be running after the dialog is gone, so both of its functions go
        // through a Ref and do nothing to a destroyed scroll view.
        Engine::Ref<Engine::ScrollRect> target = scroll;
        Engine::Tweens::To([target] { return target ? target->verticalNormalizedPosition() : 0.0f; },
                           [target](float v) {
                               if (target)
                                   target->SetVerticalNormalizedPosition(v);
                           },
                           to, kLinkScrollSeconds)
            .SetTarget(scroll);
    }
    // Delayed by the length of the scroll, so the punch starts at 0.4 s, once the buttons are in
    // place, and ends at 0.6 s.
    for (auto* button : {linkFacebook.Get(), linkGoogle.Get()})
        if (button)
            Engine::DOPunchScale(button->transform(), {0.1f, 0.1f, 0.0f}, kLinkPunchSeconds, 1, 0.0f)
                .SetDelay(kLinkScrollSeconds);
}

// Each label names what a press will do, not the present state: a linked account shows the unlink
// text. Call it again after any change of links.
void SettingsView::UpdateLinkText() {
    auto& account = SettingsAccount::Get().Get();
    SetLabel(linkFacebookLabel,
             Text(account.IsLinked(SettingsLinkProvider::Facebook) ? "app.linkaccount.unlinkfacebook"
                                                                   : "app.linkaccount.connectfacebook"));
    SetLabel(linkGoogleLabel, Text(account.IsLinked(SettingsLinkProvider::Google) ? "app.linkaccount.unlinkgoogle"
                                                                                  : "app.linkaccount.connectgoogle"));
    if (bEnabledUnlinkDevice)
        SetLabel(unlinkDeviceLabel, Text("app.unlinkdevice.btn_label"));
}

// Unlinks a linked provider and links an unlinked one, decided by the state at the moment of the
// call. The view can be destroyed during a wait, so after one its members are reached only through
// self.
Engine::Task<void> SettingsView::ToggleLink(SettingsLinkProvider provider) {
    Engine::Ref<SettingsView> self = this;
    auto& account = SettingsAccount::Get().Get();
    if (account.IsLinked(provider)) {
        ModalDialog* busy = MessageBox::ShowNoButtonDialog("add.linkaccount.unlink");
        bool unlinked = false;
        // Keeps the busy message up for at least three seconds even if the unlink finishes at
        // once.
        auto wait = WaitForBoth(AsVoid(account.Unlink(provider), unlinked), kUnlinkMinimumMs);
        co_await wait;
        // Only a successful unlink is recorded; a failed one just closes the message and refreshes
        // the labels.
        if (unlinked)
            RecordActivity(ActivityTypeOf(provider), ActivityType::Unlink);
        if (busy)
            busy->Shutdown();
    } else {
        auto linking = account.Link(provider);
        const SettingsLinkOutcome outcome = co_await linking;
        if (outcome == SettingsLinkOutcome::Linked) {
            RecordActivity(ActivityTypeOf(provider), ActivityType::Link);
        } else if (outcome == SettingsLinkOutcome::SceneChanged) {
            if (self)
                self->ShutDownWithCallback();
            co_return;
        }
    }
    // Also reached after a failure, where the labels are simply set again from the unchanged
    // state.
    if (self)
        self->UpdateLinkText();
}

// Asks first, then unlinks, closes the dialog and starts over as a new guest. The order matters:
// the restart begins only after the unlink has succeeded and the dialog has been closed.
Engine::Task<void> SettingsView::UnlinkThisDevice() {
    Engine::Ref<SettingsView> self = this;
    ModalBuilder warning;
    warning.Title("app.unlinkdevice.warn.title")
        .Description("app.unlinkdevice.warn.desc")
        .GreenButton0(ButtonType::Default, "app.unlinkdevice.btn_label")
        .RedButton0("app.cancel");
    auto asked = warning.ModalTask();
    // Any answer other than the green button, whether cancel or another way of closing, ends the
    // flow with nothing changed.
    if (co_await asked != ModalButton::GreenButton0)
        co_return;
    auto& account = SettingsAccount::Get().Get();
    ModalDialog* busy = MessageBox::ShowNoButtonDialog("add.linkaccount.unlink");
    // The message may be closed by something else during the waits, so it is tested through a Ref
    // before each Shutdown.
    Engine::Ref<ModalDialog> busyRef = busy;
    bool unlinked = false;
    auto wait = WaitForBoth(AsVoid(account.UnlinkDevice(), unlinked), kUnlinkMinimumMs);
    co_await wait;
    // On failure the settings dialog stays open and only the busy message goes away.
    if (!unlinked) {
        if (busyRef)
            busyRef->Shutdown();
        co_return;
    }
    RecordActivity(ActivityLoginType::Device, ActivityType::Unlink);
    if (self)
        self->ShutDownWithCallback();
    // The view may be gone by now; the rest uses only the account and the busy message, which
    // stays up until the restart has ended, successful or not.
    auto restart = account.RestartAsNewGuest();
    // The new guest counts as a fresh device link, recorded only if the restart succeeded.
    if (co_await restart)
        RecordActivity(ActivityLoginType::Device, ActivityType::Link);
    if (busyRef)
        busyRef->Shutdown();
}

// Opens the confirmation dialog; the deletion starts only from its first callback.
void SettingsView::OpenDeleteAccount() {
    DeleteAccountDialog* dialog = DeleteAccountDialog::Show();
    if (!dialog)
        return;
    Engine::Ref<SettingsView> self = this;
    dialog->SetupDialog(
        [self] {
            // The settings close before the deletion starts. If the view is already gone, that
            // step is skipped and the deletion still runs.
            if (self)
                self->ShutDownWithCallback();
            PlayFabTasks::Forget(SettingsAccount::Get()->DeleteAccount());
        },
        {});
}

// The visit is recorded before the dialog is requested, so it counts even if none opens. The
// redeem callback captures nothing and therefore does not depend on this view still existing.
void SettingsView::OpenCoupon() {
    VisitedEvent visited(AppView::RedeemCouponSettings);
    AnalyticsSystem::RecordEvent(visited);
    if (CouponDialog* dialog = CouponDialog::Show())
        dialog->SetupDialog("", [](const std::string& code) { SettingsAccount::Get()->RedeemCoupon(code); }, {});
}

void SettingsView::Cancel() {
    UIHost::PlayButtonClick();
    ShutDownWithCallback();
}

// The callback runs while the view still exists, and before Shutdown, which would discard it.
void SettingsView::ShutDownWithCallback() {
    // Moved into a local so that the function stays alive while it runs, even if it leads to
    // Shutdown, which clears the member.
    if (auto finish = std::move(mFinishCallback))
        finish();
    Shutdown();
}

// Does nothing before Setup or on a second call, as mbInit is cleared below. Called directly, it
// drops the finish callback without running it; use ShutDownWithCallback when the opener must be
// told.
void SettingsView::Shutdown() {
    if (!mbInit)
        return;
    mFinishCallback = nullptr;
    for (auto* toggle :
         {muteMusicToggle.Get(), muteSFXToggle.Get(), notificationToggle.Get(), payConfirmToggle.Get()}) {
        if (toggle)
            toggle->onValueChanged.RemoveAllListeners();
    }
    // Must cover each button that InstallHandlers may wire, since those handlers can hold the raw
    // view pointer. The Apple and news cache buttons are absent because they get no handler.
    for (auto* button :
         {supportButton.Get(), nameDialogButton.Get(), creditsButton.Get(), DiscordBtn.Get(), InstagramBtn.Get(),
          privacyPolicyBtn.Get(), termsOfServiceBtn.Get(), mCancelBtn.Get(), linkFacebook.Get(), linkGoogle.Get(),
          unlinkDevice.Get(), couponCodeBtn.Get(), deleteAccountBtn.Get()}) {
        if (button)
            button->onClick.RemoveAllListeners();
    }
    Hide();
    mbInit = false;
    // Comes last, because the steps above still use the view and its controls.
    Engine::Object::Destroy(&gameObject());
}

} // namespace Talvorin
