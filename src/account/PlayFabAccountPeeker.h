#pragma once
// A look into another account without leaving this one: a login on an authentication context
// of its own, the caller's reads in that context, then its credentials are forgotten. The main
// session never changes.

#include "account/CommonLoginInfo.h"
#include "account/LoginType.h"
#include "backend/PlayFabRequests.h"
#include "sdk/playfab/ClientModels.h"
#include "sdk/playfab/PlayFabAuthenticationContext.h"

#include "engine/core/Task.h"

#include <functional>
#include <memory>
#include <string>

namespace Talvorin {

class PlayFabAccountPeeker {
public:
    // The backend title of the maker's other app.
    static constexpr const char* kTovaneTitleId = "TOVANE";

    using Context = std::shared_ptr<PlayFab::PlayFabAuthenticationContext>;
    using ServerCallback = std::function<Engine::Task<void>(const Context&, const CommonLoginInfo&)>;

    // A device id to peek with instead of this device's; every successful peek clears it.
    static std::string SharedDeviceIndentifier;
    static void SetSharedDeviceIdentifier(std::string deviceID) { SharedDeviceIndentifier = std::move(deviceID); }
    static void ResetSharedDeviceIdentifier() { SharedDeviceIndentifier.clear(); }

    static const PlayFab::ClientModels::GetPlayerCombinedInfoRequestParams& infoRequestParams();

    static Engine::Task<PlayFabResult<CommonLoginInfo>> LoginToPlayFab(LoginType loginType,
                                                                       ServerCallback serverCallback);
    static Engine::Task<CommonLoginInfo> UseLogin(Context authContext, LoginType loginType);
    static Engine::Task<CommonLoginInfo> UseGoogleLogin(Context authContext);
    static Engine::Task<CommonLoginInfo> UseFacebookLogin(Context authContext);
    static Engine::Task<CommonLoginInfo> UseAppleLogin(Context authContext);
    static Engine::Task<CommonLoginInfo> UseDeviceLogin(Context authContext);

    // Whether the master account has a player in that title; no context means the main session.
    static Engine::Task<PlayFabResult<bool>> CheckIfPlayerHasPlayedTitle(std::string playFabID,
                                                                         std::string titleIDToCheck, Context auth);
};

} // namespace Talvorin
