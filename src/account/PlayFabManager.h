#pragma once
// The backend session: signs the player in with one of the identities, keeps what the login
// returns, tells the backend the application's version, links and unlinks identities, and ends
// the session at log-out.

#include "account/CommonLoginInfo.h"
#include "account/LoginType.h"
#include "backend/PlayFabRequests.h"

#include "engine/core/Delegate.h"
#include "engine/core/Task.h"
#include "runtime/DateTime.h"

#include <optional>
#include <string>
#include <vector>

namespace Talvorin {

class PlayFabManager {
public:
    using OptionalError = std::optional<PlayFab::PlayFabError>;

    static std::string PlayFabId;
    static std::optional<std::vector<PlayFab::ClientModels::GetSegmentResult>> PlayerSegments;
    static bool LinkedToFacebook;
    static bool LinkedToGoogle;
    static bool LinkedToApple;
    static Runtime::DateTime CreationDate;
    static Engine::Delegate<void(bool)> loginChanged;

    static const PlayFab::ClientModels::GetPlayerCombinedInfoRequestParams& infoRequestParams();

    static bool IsLoggedIn();
    static bool HasRecoverableLogin() { return LinkedToFacebook || LinkedToGoogle || LinkedToApple; }

    static Engine::Task<CommonLoginInfo> LoginToPlayFab(bool bCreateAccount, LoginType loginType);
    static Engine::Task<CommonLoginInfo> UseLogin(bool bCreateAccount, LoginType loginType);
    static Engine::Task<CommonLoginInfo> UseDeviceLogin(bool bCreateAccount, bool bSharedLogin);
    static Engine::Task<CommonLoginInfo> UseGoogleLogin(bool bCreateAccount);
    static Engine::Task<CommonLoginInfo> UseFacebookLogin(bool bCreateAccount);
    static Engine::Task<CommonLoginInfo> UseAppleLogin(bool bCreateAccount);
    static Engine::Task<CommonLoginInfo> UpdateLoginInfo(std::optional<CommonLoginInfo> result);
    static Engine::Task<PlayFabResult<PlayFab::ClientModels::ExecuteCloudScriptResult>>
    UpdateVersionNumberStatistic(const std::optional<CommonLoginInfo>& info);
    static Engine::Task<PlayFabResult<PlayFab::ClientModels::GetPlayerCombinedInfoResult>> GetCombinedData();
    // Asks the backend to remove a redeemed mail's body (its read-only data key).
    static Engine::Task<PlayFabResult<PlayFab::ClientModels::ExecuteCloudScriptResult>>
    CleanupMailbox(const std::string& hash);

    static void Reset();
    static void LogOut();

    // Linking (the backend side; the interactive flows are the helpers').
    static Engine::Task<OptionalError> LinkToGoogle(bool bForceLink);
    static Engine::Task<OptionalError> LinkToFacebook(bool bForceLink);
    static Engine::Task<OptionalError> LinkToApple(bool bForceLink);
    static Engine::Task<OptionalError> LinkAccountToThisDevice(bool bForceLink);
    static Engine::Task<OptionalError> UnlinkDevice();
    static Engine::Task<void> UnlinkGoogle();
    static Engine::Task<void> UnlinkFacebook();
    static Engine::Task<void> UnlinkApple();
    static Engine::Task<void> UnlinkAll();
    static bool IsDeviceLinkedToThisAccount(const PlayFab::ClientModels::UserAccountInfo& info);

    // Segments.
    static Engine::Task<PlayFabResult<PlayFab::ClientModels::GetPlayerSegmentsResult>> GetPlayerSegmentsFromServer();
    static Engine::Task<PlayFabResult<PlayFab::ClientModels::ExecuteCloudScriptResult>> UpdateReaderSegments();
    static void RequestSegmentUpdate();
    static bool PlayerIsInSegment(const std::string& targetSegment);
    static std::string GetPlayerSegmentId(const std::string& segmentName);

    // The mailbox cache is rebuilt from each login's payload (inventory, read-only data).
    using MailUpdate = std::function<void(const PlayFab::ClientModels::GetPlayerCombinedInfoResultPayload&)>;
    static void SetMailUpdate(MailUpdate update);
};

} // namespace Talvorin
