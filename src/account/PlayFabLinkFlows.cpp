/*
 * Links the current account to Facebook, Google, Apple or this device, and asks the player what to
 * do when that login already belongs to another account. The three providers share
 * LinkWithConflict, which a Provider record adapts to each, while the device has a simpler flow
 * with one modal. Both try an unforced link first and ask only if the error is the "already
 * claimed" code they expect. A result without an error means the link was made. SceneChangedError
 * means the session was switched and the title scene is being loaded, so the caller should not
 * carry on in its own scene.
 */
#include "account/PlayFabLinkFlows.h"

#include "account/AccountDialogs.h"
#include "account/LinkConflictEvent.h"
#include "account/LoginType.h"
#include "account/PlayFabManager.h"
#include "account/PlayFabPeekData.h"
#include "backend/PlayFabHelpers.h"
#include "core/app/TitleScreenView.h"
#include "core/seams/PlayFabCustomErrors.h"

#include "engine/core/SceneManager.h"

namespace Talvorin {

namespace {

using Activity = LinkAccountActivity::ActivityType;
using LinkLogin = LinkAccountActivity::LoginType;
using OptionalError = PlayFabLinkFlows::OptionalError;

constexpr int kLinkedAccountAlreadyClaimed = 1012;
constexpr int kLinkedIdentifierAlreadyClaimed = 1184;
constexpr int kLinkedDeviceAlreadyClaimed = 1118;

// What differs between providers: the login type for sessions, the one for dialogs and records,
// the error code that means "claimed by another account", and the link call, whose bool forces the
// link.
struct Provider {
    LoginType session;
    LinkLogin link;
    int claimedCode;
    Engine::Task<OptionalError> (*link_)(bool);
};

// False when there is no error at all, so a successful link is never taken for a conflict.
bool Is(const OptionalError& error, int code) { return error && static_cast<int>(error->Error) == code; }

Engine::Task<OptionalError> LinkWithConflict(Provider provider) {
    auto first = provider.link_(false);
    const OptionalError result = co_await first;
    // Success and unrelated errors go straight back with no dialog and no record. The code must be
    // the provider's own: 1184 is a conflict for Apple but an ordinary error for Google, which
    // expects 1012.
    if (!Is(result, provider.claimedCode))
        co_return result;

    // Both accounts are captured before the player chooses, because the dialog compares them and
    // the conflict event still needs them after a logout or a forced link has changed things.
    auto local = PlayFabPeekData::GeneratePeekDataForLocalAccount();
    const PeekData current = co_await local;
    auto remote = PlayFabPeekData::GeneratePeekdataForRecoverableAccount(provider.session);
    const PeekData other = co_await remote;

    auto shown = AccountDialogs::Get()->ShowLinkConflict(current, other, provider.link);
    const LoginConflictPick pick = co_await shown;
    if (pick == LoginConflictPick::Current) {
        auto confirm = PlayFabLinkFlows::LinkConfirm(provider.link,
                                                     PlayFabLinkFlows::LinkConfirmType::ConfirmMoveRecoverableAccount);
        if (co_await confirm) {
            auto forced = provider.link_(true);
            const OptionalError moved = co_await forced;
            // Records the player's choice, not its outcome: both records are written whether or
            // not the forced link returned an error, and that result is what the caller gets.
            LinkAccountActivity::Record(provider.link, Activity::Claimed_WillUnlink);
            LinkConflictEvent::Record(current, other, provider.link, Activity::Claimed_WillUnlink);
            co_return moved;
        }
    } else if (pick == LoginConflictPick::Other) {
        auto confirm = PlayFabLinkFlows::LinkConfirm(
            provider.link, PlayFabLinkFlows::LinkConfirmType::ConfirmLoginToRecoverableAccount);
        if (co_await confirm) {
            // From here the current account is given up. The title scene is loaded even if the
            // login below fails, as there is no old session to go back to.
            PlayFabManager::LogOut();
            auto login = PlayFabManager::LoginToPlayFab(false, provider.session);
            const CommonLoginInfo info = co_await login;
            if (!info.IsError() && info.AttemptLinkToDevice)
                LinkAccountActivity::Record(LinkLogin::Device, Activity::Link);
            TitleScreenView::SkipLogOut();
            Engine::SceneManager::LoadScene(PlayFabHelpers::kTitleScene);
            LinkAccountActivity::Record(provider.link, Activity::Claimed_WillRecover);
            LinkConflictEvent::Record(current, other, provider.link, Activity::Claimed_WillRecover);
            co_return PlayFabCustomErrors::SceneChangedError();
        }
    }
    // Reached when the player picks neither account, or picks one and then declines the
    // confirmation. The first link's error is returned, so the caller sees the link as not made.
    LinkAccountActivity::Record(provider.link, Activity::Claimed_WillCancel);
    LinkConflictEvent::Record(current, other, provider.link, Activity::Claimed_WillCancel);
    co_return result;
}

} // namespace

Engine::Task<OptionalError> PlayFabLinkFlows::LinkToFacebook() {
    return LinkWithConflict(
        {LoginType::Facebook, LinkLogin::Facebook, kLinkedAccountAlreadyClaimed, &PlayFabManager::LinkToFacebook});
}

Engine::Task<OptionalError> PlayFabLinkFlows::LinkToGoogle() {
    return LinkWithConflict(
        {LoginType::Google, LinkLogin::Google, kLinkedAccountAlreadyClaimed, &PlayFabManager::LinkToGoogle});
}

Engine::Task<OptionalError> PlayFabLinkFlows::LinkToApple() {
    return LinkWithConflict(
        {LoginType::Apple, LinkLogin::Apple, kLinkedIdentifierAlreadyClaimed, &PlayFabManager::LinkToApple});
}

// Offers three ways out of a claimed device: switch to the other account, force the link to this
// one, or cancel. Unlike the provider flow it asks for no second confirmation and writes no
// conflict records.
Engine::Task<OptionalError> PlayFabLinkFlows::LinkToDevice() {
    auto first = PlayFabManager::LinkAccountToThisDevice(false);
    const OptionalError result = co_await first;
    if (!Is(result, kLinkedDeviceAlreadyClaimed))
        co_return result;
    AccountModal modal;
    modal.description = "app.deviceerror.desc";
    modal.green0 = "app.deviceerror.useother";
    modal.green0FontSize = 25;
    modal.green1 = "app.deviceerror.unlinkother";
    modal.green1FontSize = 25;
    modal.red0 = "app.cancel";
    modal.red0FontSize = 20;
    auto shown = AccountDialogs::Get()->ShowModal(modal);
    const ModalButton pressed = co_await shown;
    // Switching ends the current session before the guest login, then returns SceneChangedError as
    // the provider flow does.
    if (pressed == ModalButton::GreenButton0) {
        PlayFabManager::LogOut();
        auto login = PlayFabManager::LoginToPlayFab(false, LoginType::Guest);
        (void)co_await login;
        Engine::SceneManager::LoadScene(PlayFabHelpers::kTitleScene);
        co_return PlayFabCustomErrors::SceneChangedError();
    }
    if (pressed == ModalButton::GreenButton1) {
        auto forced = PlayFabManager::LinkAccountToThisDevice(true);
        co_return co_await forced;
    }
    // Cancel, or any result other than the two green buttons, leaves both accounts alone and
    // returns the original error.
    co_return result;
}

Engine::Task<bool> PlayFabLinkFlows::LinkConfirm(LinkAccountActivity::LoginType loginType,
                                                 LinkConfirmType confirmType) {
    // Selects the wording only: for Google, a move shows
    // "app.googlelinkconflict.confirm.linkother" and a switch shows
    // "app.googlelinkconflict.confirm.useother". The caller does the actual work after a yes.
    const bool move = confirmType == LinkConfirmType::ConfirmMoveRecoverableAccount;
    AccountModal modal;
    switch (loginType) {
    case LinkLogin::Apple:
        modal.description = move ? "app.applelinkconflict.confirm.linkother" : "app.applelinkconflict.confirm.useother";
        break;
    case LinkLogin::Facebook:
        modal.description =
            move ? "app.facebooklinkconflict.confirm.linkother" : "app.facebooklinkconflict.confirm.useother";
        break;
    case LinkLogin::Google:
        modal.description =
            move ? "app.googlelinkconflict.confirm.linkother" : "app.googlelinkconflict.confirm.useother";
        break;
    // Other login types, such as Device, have no text here and leave the description as
    // AccountModal sets it.
    default: break;
    }
    modal.green0 = "app.confirm";
    modal.green0FontSize = 25;
    modal.red0 = "app.cancel";
    modal.red0FontSize = 20;
    auto shown = AccountDialogs::Get()->ShowModal(modal);
    // The await binds tighter than the comparison, so the pressed button is compared. Anything but
    // the confirm button counts as no.
    co_return co_await shown == ModalButton::GreenButton0;
}

} // namespace Talvorin
