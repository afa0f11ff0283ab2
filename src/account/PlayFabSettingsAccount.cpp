/*
 * Carries out the settings dialog's account actions by awaiting the flows of PlayFabManager,
 * PlayFabLinkFlows and AccountDeletion and reducing their results to a bool or a
 * SettingsLinkOutcome. It holds no state of its own: link status is read from PlayFabManager's
 * flags, and error details go to the log.
 */
#include "account/PlayFabSettingsAccount.h"

#include "account/AccountDeletion.h"
#include "account/LoginHelper.h"
#include "account/PlayFabFacebook.h"
#include "account/PlayFabLinkFlows.h"
#include "account/PlayFabManager.h"
#include "account/RedeemCode.h"
#include "account/TalvorinComms.h"
#include "backend/PlayFabExtensions.h"
#include "backend/PlayFabHelpers.h"
#include "backend/PlayFabTasks.h"
#include "core/app/ApplicationManager.h"
#include "core/app/TitleScreenView.h"
#include "foundation/Logger.h"

namespace Talvorin {

std::string PlayFabSettingsAccount::PlayFabId() const { return PlayFabManager::PlayFabId; }

// Any provider other than Google is treated as Facebook, here and in Unlink and Link.
bool PlayFabSettingsAccount::IsLinked(SettingsLinkProvider provider) const {
    return provider == SettingsLinkProvider::Google ? PlayFabManager::LinkedToGoogle : PlayFabManager::LinkedToFacebook;
}

bool PlayFabSettingsAccount::UnlinkDeviceOffered() { return PlayFabManager::PlayerIsInSegment(kUnlinkDeviceSegment); }

// Success is judged by the link flag after the flow has ended, so the result is true if the
// provider was not linked to begin with.
Engine::Task<bool> PlayFabSettingsAccount::Unlink(SettingsLinkProvider provider) {
    if (provider == SettingsLinkProvider::Google) {
        auto unlink = PlayFabManager::UnlinkGoogle();
        co_await unlink;
    } else {
        auto unlink = PlayFabManager::UnlinkFacebook();
        co_await unlink;
        // The Facebook log-out is awaited only once the link is really gone; a failed unlink skips
        // it.
        if (!PlayFabManager::LinkedToFacebook) {
            auto loggedOut = PlayFabFacebook::WaitForFacebookLogOut();
            (void)co_await loggedOut;
        }
    }
    co_return !IsLinked(provider);
}

Engine::Task<SettingsLinkOutcome> PlayFabSettingsAccount::Link(SettingsLinkProvider provider) {
    auto link = provider == SettingsLinkProvider::Google ? PlayFabLinkFlows::LinkToGoogle()
                                                         : PlayFabLinkFlows::LinkToFacebook();
    const std::optional<PlayFab::PlayFabError> error = co_await link;
    if (!error) {
        LoginHelper::CheckFoRecoverableAccountAndRewardCoins();
        co_return SettingsLinkOutcome::Linked;
    }
    // A scene change is told apart before the warning, so it is reported as its own outcome and
    // not logged as a failure.
    if (PlayFabExtensions::IsSceneChangedError(*error))
        co_return SettingsLinkOutcome::SceneChanged;
    Logger::LogWarning("Linking failed: " + error->ErrorMessage);
    co_return SettingsLinkOutcome::Failed;
}

Engine::Task<bool> PlayFabSettingsAccount::UnlinkDevice() {
    auto unlink = PlayFabManager::UnlinkDevice();
    const auto error = co_await unlink;
    if (error)
        Logger::LogWarning("Unlinking the device failed: " + error->ErrorMessage);
    co_return !error;
}

// The old session, device identifiers and local saves are cleared before the guest login, so that
// the login starts without them. The title scene is requested even if the login fails.
Engine::Task<bool> PlayFabSettingsAccount::RestartAsNewGuest() {
    PlayFabManager::LogOut();
    PlayFabHelpers::CleanupDeviceIdentifiers();
    AccountDeletion::WipeLocalSaves();
    TalvorinComms::ClearSharedDeviceID();
    auto login = PlayFabManager::LoginToPlayFab(true, LoginType::Guest);
    const CommonLoginInfo info = co_await login;
    // False can mean a failed login as well as a login that did not ask for a device link.
    const bool linked = !info.IsError() && info.AttemptLinkToDevice;
    TitleScreenView::SkipLogOut();
    if (auto* app = ApplicationManager::Instance())
        app->LoadScene("title");
    co_return linked;
}

Engine::Task<void> PlayFabSettingsAccount::DeleteAccount() {
    auto run = AccountDeletion::Run();
    (void)co_await run;
}

// Runs unawaited, so the caller gets no result.
void PlayFabSettingsAccount::RedeemCoupon(const std::string& code) {
    PlayFabTasks::Forget(RedeemCode::Redeem(code, {}, {}));
}

} // namespace Talvorin
