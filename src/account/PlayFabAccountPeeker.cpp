/*
 * Signs in to another account with Google, Facebook, Apple or a device id, lets a callback read
 * from it, and then wipes the login. LoginToPlayFab drives the sequence: it creates the context,
 * UseLogin picks the provider, and the callback runs before the cleanup. The provider logins
 * differ only in their token source, the request field it goes into and the call that sends it,
 * while the device login builds its request itself. The one piece of shared state is the static
 * device id, which only the device login reads. CheckIfPlayerHasPlayedTitle stands apart and works
 * with whichever context it is given.
 */
#include "account/PlayFabAccountPeeker.h"

#include "account/PlayFabApple.h"
#include "account/PlayFabFacebook.h"
#include "account/PlayFabGoogle.h"
#include "account/ProviderLogin.h"
#include "backend/PlayFabHelpers.h"
#include "backend/PlayFabTasks.h"
#include "foundation/Logger.h"

#include "engine/core/ResetRegistry.h"
#include "engine/io/Device.h"

namespace Talvorin {

using namespace PlayFab::ClientModels;

std::string PlayFabAccountPeeker::SharedDeviceIndentifier;

namespace {

// The device id is static, so it is cleared through the registry too and does not carry over a
// reset.
const Engine::ResetRegistration kReset{"Talvorin.PlayFabAccountPeeker",
                                       [] { PlayFabAccountPeeker::ResetSharedDeviceIdentifier(); }};

} // namespace

// Built once, on the first call, and shared by every login here. Only the user data keys "global"
// and "story" are requested, so a callback that needs another key from the login result must have
// it added here.
const GetPlayerCombinedInfoRequestParams& PlayFabAccountPeeker::infoRequestParams() {
    static const GetPlayerCombinedInfoRequestParams params = [] {
        GetPlayerCombinedInfoRequestParams p;
        p.GetUserData = true;
        p.UserDataKeys = {"global", "story"};
        p.GetUserAccountInfo = true;
        p.GetPlayerProfile = true;
        PlayerProfileViewConstraints constraints;
        constraints.ShowCreated = true;
        constraints.ShowLastLogin = true;
        p.ProfileConstraints = constraints;
        return p;
    }();
    return params;
}

Engine::Task<PlayFabResult<CommonLoginInfo>> PlayFabAccountPeeker::LoginToPlayFab(LoginType loginType,
                                                                                  ServerCallback serverCallback) {
    auto context = std::make_shared<PlayFab::PlayFabAuthenticationContext>();
    auto login = UseLogin(context, loginType);
    CommonLoginInfo info = co_await login;
    // A failed login leaves before the cleanup below: the callback is not run, and a device id set
    // for this peek stays set for another try.
    if (info.IsError())
        co_return PlayFabResult<CommonLoginInfo>::FromError(*info.error);
    // The callback may be empty. When there is one it is awaited to its end, because its reads
    // need the credentials that are wiped below.
    if (serverCallback) {
        auto callback = serverCallback(context, info);
        co_await callback;
    }
    ResetSharedDeviceIdentifier();
    // The context is shared, not copied, so a callback that kept its pointer holds a context
    // without credentials from here on.
    context->ForgetAllCredentials();
    co_return PlayFabResult<CommonLoginInfo>::FromResult(std::move(info));
}

Engine::Task<CommonLoginInfo> PlayFabAccountPeeker::UseLogin(Context authContext, LoginType loginType) {
    switch (loginType) {
    case LoginType::Google: return UseGoogleLogin(std::move(authContext));
    case LoginType::Facebook: return UseFacebookLogin(std::move(authContext));
    case LoginType::Apple: return UseAppleLogin(std::move(authContext));
    // Every type without a case of its own, Guest among them, logs in by device id.
    default: return UseDeviceLogin(std::move(authContext));
    }
}

Engine::Task<CommonLoginInfo> PlayFabAccountPeeker::UseGoogleLogin(Context authContext) {
    return ProviderLogin::Run<LoginWithGoogleAccountRequest>(
        std::move(authContext), false, infoRequestParams(), PlayFabGoogle::GetGoogleToken(),
        [](auto& r, std::string t) { r.ServerAuthCode = std::move(t); },
        [](const auto& r) { return PlayFabTasks::LoginWithGoogleAccount(r, 0, 0); });
}

Engine::Task<CommonLoginInfo> PlayFabAccountPeeker::UseFacebookLogin(Context authContext) {
    return ProviderLogin::Run<LoginWithFacebookRequest>(
        std::move(authContext), false, infoRequestParams(), PlayFabFacebook::GetFacebookToken(),
        [](auto& r, std::string t) { r.AccessToken = std::move(t); },
        [](const auto& r) { return PlayFabTasks::LoginWithFacebook(r, 0, 0); });
}

// The Apple token is cached by PlayFabApple, so AppleLogOut is handed over as well, as the means
// to clear it.
Engine::Task<CommonLoginInfo> PlayFabAccountPeeker::UseAppleLogin(Context authContext) {
    return ProviderLogin::Run<LoginWithAppleRequest>(
        std::move(authContext), false, infoRequestParams(), PlayFabApple::GetAppleIdToken(),
        [](auto& r, std::string t) { r.IdentityToken = std::move(t); },
        [](const auto& r) { return PlayFabTasks::LoginWithApple(r, 0, 0); }, PlayFabApple::AppleLogOut);
}

Engine::Task<CommonLoginInfo> PlayFabAccountPeeker::UseDeviceLogin(Context authContext) {
    LoginWithAndroidDeviceIDRequest request;
    request.AuthenticationContext = std::move(authContext);
    // An id set through SetSharedDeviceIdentifier wins; this device's own id is used only when
    // none is set.
    request.AndroidDeviceId =
        SharedDeviceIndentifier.empty() ? PlayFabHelpers::GetDeviceIdentifier() : SharedDeviceIndentifier;
    request.AndroidDevice = Engine::Device::DeviceModel();
    request.OS = Engine::Device::OperatingSystem();
    // With no account for the device id the login fails instead of creating an empty account, so a
    // peek leaves nothing behind.
    request.CreateAccount = false;
    request.InfoRequestParameters = infoRequestParams();
    auto call = PlayFabTasks::LoginWithAndroidDeviceID(request, 0, 0);
    const auto result = co_await call;
    co_return ProviderLogin::FromLogin(result, false);
}

Engine::Task<PlayFabResult<bool>>
PlayFabAccountPeeker::CheckIfPlayerHasPlayedTitle(std::string playFabID, std::string titleIDToCheck, Context auth) {
    PlayFab::ProfilesModels::GetTitlePlayersFromMasterPlayerAccountIdsRequest request;
    request.AuthenticationContext = std::move(auth);
    request.MasterPlayerAccountIds = {playFabID};
    request.TitleId = titleIDToCheck;
    auto call = PlayFabTasks::GetTitlePlayersFromMasterPlayerAccountIds(request, 0, 3);
    const auto result = co_await call;
    // A failed request is returned as an error, not as false, so the caller can tell "could not
    // ask" from "has not played".
    if (result.IsError()) {
        Logger::LogError("ERROR: " + result.error->GenerateErrorReport());
        co_return PlayFabResult<bool>::FromError(*result.error);
    }
    // The answer is a map keyed by master account id. An entry counts only if it is for the id
    // asked about and its entity has an id; an empty map or an empty entity id gives false.
    for (const auto& [masterId, entity] : result.result.TitlePlayerAccounts)
        if (masterId == playFabID && !entity.Id.empty())
            co_return PlayFabResult<bool>::FromResult(true);
    co_return PlayFabResult<bool>::FromResult(false);
}

} // namespace Talvorin
