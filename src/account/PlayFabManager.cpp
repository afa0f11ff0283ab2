/*
 * Signs the player in to PlayFab, keeps the session's id, link flags and creation date in static
 * members, and links or unlinks identities. LoginToPlayFab drives a sign-in: Reset, a login chosen
 * by type, a version report to the backend, then UpdateLoginInfo, which copies the login payload
 * into the shared fields. A session that already exists skips the login and fetches the same kind
 * of payload instead. Provider link flags change only after the backend has answered, or when
 * Reset clears them. LogOut clears the state so that the next LoginToPlayFab starts from a fresh
 * login.
 */
#include "account/PlayFabManager.h"

#include "account/LoginHelper.h"
#include "account/PlayFabApple.h"
#include "account/PlayFabFacebook.h"
#include "account/PlayFabGoogle.h"
#include "account/PlayFabSaveData.h"
#include "account/ProviderLogin.h"
#include "account/ServerTimer.h"
#include "account/TitleData.h"
#include "backend/PlayFabHelpers.h"
#include "backend/PlayFabTasks.h"
#include "foundation/Logger.h"
#include "sdk/facebook-login/FacebookLogin.h"
#include "sdk/google/GoogleSignIn.h"
#include "sdk/playfab/PlayFabClientAPI.h"
#include "ui/MenuScreenSetup.h"

#include "engine/core/ResetRegistry.h"
#include "engine/io/Device.h"
#include "engine/io/PlayerPrefs.h"

namespace Talvorin {

using namespace PlayFab::ClientModels;

std::string PlayFabManager::PlayFabId;
std::optional<std::vector<GetSegmentResult>> PlayFabManager::PlayerSegments;
bool PlayFabManager::LinkedToFacebook = false;
bool PlayFabManager::LinkedToGoogle = false;
bool PlayFabManager::LinkedToApple = false;
// MinValue stands for "no account data yet"; UpdateLoginInfo replaces it only when the payload
// carries AccountInfo.
Runtime::DateTime PlayFabManager::CreationDate = Runtime::DateTime::MinValue;
Engine::Delegate<void(bool)> PlayFabManager::loginChanged;

namespace {

constexpr int kLinkTimeoutMs = 9000;
constexpr const char* kNotificationCountStat = "Notification_Count";

const Engine::ResetRegistration kReset{"Talvorin.PlayFabManager", [] {
                                           PlayFabManager::Reset();
                                           // Listeners are dropped here and not in Reset(),
                                           // because LogOut() calls Reset() first and still has to
                                           // notify them afterwards.
                                           PlayFabManager::loginChanged = Engine::Delegate<void(bool)>();
                                       }};

// The hook is a function-local static, so it is constructed on first use and can be set at any
// point of start-up. Reset() and LogOut() leave it in place, so one SetMailUpdate call serves
// later logins too.
PlayFabManager::MailUpdate& MailUpdateHook() {
    static PlayFabManager::MailUpdate hook;
    return hook;
}

template <class TResult>
PlayFabManager::OptionalError ErrorOf(const PlayFabResult<TResult>& result) {
    if (result.IsError())
        return *result.error;
    return std::nullopt;
}

bool Is(const PlayFabManager::OptionalError& error, int code) {
    return error && static_cast<int>(error->Error) == code;
}

// Shared body of the three provider links: wait for the token, build the request, send it, then
// raise the flag. A token error returns before any request is made. linkedFlag is held by
// reference across the awaits, so it must outlive the task; the callers pass static members. On
// failure the flag keeps its earlier value.
template <class TRequest, class TFill, class TSend>
Engine::Task<PlayFabManager::OptionalError> ProviderLink(Engine::Task<ProviderToken> getter, bool bForceLink,
                                                         TFill fill, TSend send, bool& linkedFlag,
                                                         bool alreadyLinkedCounts) {
    const ProviderToken token = co_await getter;
    if (token.error)
        co_return token.error;
    TRequest request;
    fill(request, token.token);
    request.ForceLink = bForceLink;
    auto call = send(request);
    const auto answer = co_await call;
    const auto error = ErrorOf(answer);
    // With alreadyLinkedCounts true, error 1011 falls through and raises the flag like a success;
    // with false it goes back to the caller like any other error.
    if (error && !(alreadyLinkedCounts && Is(error, 1011)))
        co_return error;
    linkedFlag = true;
    co_return std::nullopt;
}

} // namespace

// Built once, on the first call, so TitleData::Keys() is read only then and later changes to the
// keys are not picked up. Logins and GetCombinedData share this set, which lets UpdateLoginInfo
// treat both payloads alike.
const GetPlayerCombinedInfoRequestParams& PlayFabManager::infoRequestParams() {
    static const GetPlayerCombinedInfoRequestParams params = [] {
        GetPlayerCombinedInfoRequestParams p;
        p.GetTitleData = true;
        p.TitleDataKeys = TitleData::Keys();
        p.GetUserAccountInfo = true;
        p.GetPlayerStatistics = true;
        p.GetUserInventory = true;
        p.GetUserReadOnlyData = true;
        return p;
    }();
    return params;
}

// Both halves are needed: the SDK may hold credentials while PlayFabId is still empty, because the
// id is stored only in UpdateLoginInfo. Until then a login in progress does not count as logged
// in.
bool PlayFabManager::IsLoggedIn() { return PlayFab::PlayFabClientAPI::IsClientLoggedIn() && !PlayFabId.empty(); }

void PlayFabManager::SetMailUpdate(MailUpdate update) { MailUpdateHook() = std::move(update); }

// With a session already open, loginType and bCreateAccount have no effect and info stays empty,
// which tells UpdateLoginInfo to fetch the data itself. A failed login returns its error after
// Reset() has run, so the previous player's fields are already gone.
Engine::Task<CommonLoginInfo> PlayFabManager::LoginToPlayFab(bool bCreateAccount, LoginType loginType) {
    std::optional<CommonLoginInfo> info;
    if (!IsLoggedIn()) {
        Reset();
        auto login = UseLogin(bCreateAccount, loginType);
        CommonLoginInfo made = co_await login;
        if (made.IsError())
            co_return made;
        info = std::move(made);
    }
    // This must finish before the next step: it reads info by reference, and info is moved away
    // right after. Its result is dropped, so a failed version report does not stop the login.
    auto version = UpdateVersionNumberStatistic(info);
    (void)co_await version;
    auto update = UpdateLoginInfo(std::move(info));
    co_return co_await update;
}

Engine::Task<CommonLoginInfo> PlayFabManager::UseLogin(bool bCreateAccount, LoginType loginType) {
    switch (loginType) {
    case LoginType::Google: return UseGoogleLogin(bCreateAccount);
    case LoginType::Facebook: return UseFacebookLogin(bCreateAccount);
    case LoginType::Apple: return UseAppleLogin(bCreateAccount);
    // Types without a case of their own sign in by device; Shared differs only in where the device
    // id comes from.
    default: return UseDeviceLogin(bCreateAccount, loginType == LoginType::Shared);
    }
}

// A shared login takes its id from the "tempSharedDeviceID" preference, others use this device's
// identifier. This is the one login path here that honours bCreateAccount.
Engine::Task<CommonLoginInfo> PlayFabManager::UseDeviceLogin(bool bCreateAccount, bool bSharedLogin) {
    LoginWithAndroidDeviceIDRequest request;
    request.AndroidDeviceId =
        bSharedLogin ? Engine::PlayerPrefs::GetString("tempSharedDeviceID", "") : PlayFabHelpers::GetDeviceIdentifier();
    request.AndroidDevice = Engine::Device::DeviceModel();
    request.OS = Engine::Device::OperatingSystem();
    request.CreateAccount = bCreateAccount;
    request.InfoRequestParameters = infoRequestParams();
    auto call = PlayFabTasks::LoginWithAndroidDeviceID(request, 0, 0);
    const auto result = co_await call;
    co_return ProviderLogin::FromLogin(result, bSharedLogin);
}

// The provider logins ignore their bCreateAccount argument and hand Run a fixed true. They differ
// in the token getter, the request field that receives the token and the call that sends it.
Engine::Task<CommonLoginInfo> PlayFabManager::UseGoogleLogin(bool) {
    return ProviderLogin::Run<LoginWithGoogleAccountRequest>(
        nullptr, true, infoRequestParams(), PlayFabGoogle::GetGoogleToken(),
        [](auto& r, std::string t) { r.ServerAuthCode = std::move(t); },
        [](const auto& r) { return PlayFabTasks::LoginWithGoogleAccount(r, 0, 0); });
}

Engine::Task<CommonLoginInfo> PlayFabManager::UseFacebookLogin(bool) {
    return ProviderLogin::Run<LoginWithFacebookRequest>(
        nullptr, true, infoRequestParams(), PlayFabFacebook::GetFacebookToken(),
        [](auto& r, std::string t) { r.AccessToken = std::move(t); },
        [](const auto& r) { return PlayFabTasks::LoginWithFacebook(r, 0, 0); });
}

// Apple also hands Run its log-out function, which the other two providers do not.
Engine::Task<CommonLoginInfo> PlayFabManager::UseAppleLogin(bool) {
    return ProviderLogin::Run<LoginWithAppleRequest>(
        nullptr, true, infoRequestParams(), PlayFabApple::GetAppleIdToken(),
        [](auto& r, std::string t) { r.IdentityToken = std::move(t); },
        [](const auto& r) { return PlayFabTasks::LoginWithApple(r, 0, 0); }, PlayFabApple::AppleLogOut);
}

// The flag asks the script to create the notification statistic, and is true only when a login
// payload arrived without "Notification_Count". A payload with no statistics gives true, one that
// lists it gives false, and an already open session (empty info) gives false because nothing is
// known.
Engine::Task<PlayFabResult<ExecuteCloudScriptResult>>
PlayFabManager::UpdateVersionNumberStatistic(const std::optional<CommonLoginInfo>& info) {
    bool initializeNotificationCountStat = false;
    if (info && info->InfoResultPayload) {
        initializeNotificationCountStat = true;
        for (const auto& stat : info->InfoResultPayload->PlayerStatistics)
            if (stat.StatisticName && *stat.StatisticName == kNotificationCountStat)
                initializeNotificationCountStat = false;
    }
    ExecuteCloudScriptRequest request;
    request.FunctionName = "UpdateVersionNumberStatistic";
    request.FunctionParameter = {{"versionNumber", Engine::Device::ApplicationVersion()},
                                 {"initializeNotificationCountStat", initializeNotificationCountStat}};
    request.GeneratePlayStreamEvent = false;
    request.RevisionSelection = CloudScriptRevisionOption::Live;
    auto call = PlayFabTasks::ExecuteCloudScript(request, 9000, 0);
    co_return co_await call;
}

Engine::Task<PlayFabResult<ExecuteCloudScriptResult>> PlayFabManager::CleanupMailbox(const std::string& hash) {
    ExecuteCloudScriptRequest request;
    request.FunctionName = "CleanupMailbox";
    request.FunctionParameter = {{"messageref", hash}};
    request.GeneratePlayStreamEvent = true;
    request.RevisionSelection = CloudScriptRevisionOption::Live;
    auto call = PlayFabTasks::ExecuteCloudScript(request, 9000, 0);
    co_return co_await call;
}

Engine::Task<PlayFabResult<GetPlayerCombinedInfoResult>> PlayFabManager::GetCombinedData() {
    GetPlayerCombinedInfoRequest request;
    request.InfoRequestParameters = infoRequestParams();
    auto call = PlayFabTasks::GetPlayerCombinedInfo(request, 9000, 0);
    co_return co_await call;
}

// Takes over a login result, or fetches the data when there is none. If that fetch fails, it
// returns before any field is touched, so the running session keeps its state.
Engine::Task<CommonLoginInfo> PlayFabManager::UpdateLoginInfo(std::optional<CommonLoginInfo> result) {
    if (!result) {
        auto combined = GetCombinedData();
        const auto data = co_await combined;
        if (data.IsError())
            co_return CommonLoginInfo(*data.error);
        result = CommonLoginInfo(data.result.PlayFabId.value_or(""), data.result.InfoResultPayload, false, false);
    }
    // The forced link moves this device to the account just signed in. Its result is dropped, so
    // the login goes on even if the link fails.
    if (result->AttemptLinkToDevice) {
        auto link = LinkAccountToThisDevice(true);
        (void)co_await link;
    }
    // Storing the id is what turns IsLoggedIn() true. It happens before the payload check, so a
    // login without a payload still counts as a session.
    PlayFabId = result->PlayFabId;
    if (!result->InfoResultPayload) {
        Logger::LogWarning("UpdateLoginInfo() - result.InfoResultPayload is NULL");
        co_return *result;
    }
    const auto& payload = *result->InfoResultPayload;
    // Title data is handed over before the mail hook runs; keep this order for hooks that read it.
    TitleData::Init(payload.TitleData);
    if (MailUpdateHook())
        MailUpdateHook()(payload);
    // The flags are only raised here, never lowered. A fresh login starts from false because
    // Reset() ran first; refreshing an open session keeps a flag that was already set.
    if (payload.AccountInfo) {
        if (payload.AccountInfo->FacebookInfo)
            LinkedToFacebook = true;
        if (payload.AccountInfo->GoogleInfo)
            LinkedToGoogle = true;
        if (payload.AccountInfo->AppleAccountInfo)
            LinkedToApple = true;
        CreationDate = payload.AccountInfo->Created;
    }
    co_return *result;
}

// Clearing PlayFabId makes IsLoggedIn() false, which is what sends the next LoginToPlayFab through
// a real login. The SDK's credentials are not touched here; LogOut() drops those.
void PlayFabManager::Reset() {
    LinkedToFacebook = false;
    LinkedToGoogle = false;
    LinkedToApple = false;
    PlayFabApple::AppleLogOut();
    PlayFabId.clear();
    PlayerSegments.reset();
    CreationDate = Runtime::DateTime::MinValue;
}

// Listeners are told only after the fields and the credentials are gone, so a handler that asks
// IsLoggedIn() gets false.
void PlayFabManager::LogOut() {
    Reset();
    PlayFabSaveData::LogOut();
    LoginHelper::LogOut();
    PlayFab::PlayFabClientAPI::ForgetAllCredentials();
    if (loginChanged.Count() > 0)
        loginChanged.Invoke(false);
    ServerTimer::ClearEndTimerList();
    MenuScreenSetup::Reset();
}

// The final true makes "already linked" a success, so a repeated link to the same account still
// sets LinkedToGoogle. Facebook follows the same rule.
Engine::Task<PlayFabManager::OptionalError> PlayFabManager::LinkToGoogle(bool bForceLink) {
    return ProviderLink<LinkGoogleAccountRequest>(
        PlayFabGoogle::GetGoogleToken(), bForceLink, [](auto& r, std::string t) { r.ServerAuthCode = std::move(t); },
        [](const auto& r) { return PlayFabTasks::LinkGoogleAccount(r, kLinkTimeoutMs, 0); }, LinkedToGoogle, true);
}

Engine::Task<PlayFabManager::OptionalError> PlayFabManager::LinkToFacebook(bool bForceLink) {
    return ProviderLink<LinkFacebookAccountRequest>(
        PlayFabFacebook::GetFacebookToken(), bForceLink, [](auto& r, std::string t) { r.AccessToken = std::move(t); },
        [](const auto& r) { return PlayFabTasks::LinkFacebookAccount(r, kLinkTimeoutMs, 0); }, LinkedToFacebook, true);
}

// Apple has no "already linked" success: 1011 is an error there.
Engine::Task<PlayFabManager::OptionalError> PlayFabManager::LinkToApple(bool bForceLink) {
    return ProviderLink<LinkAppleRequest>(
        PlayFabApple::GetAppleIdToken(), bForceLink, [](auto& r, std::string t) { r.IdentityToken = std::move(t); },
        [](const auto& r) { return PlayFabTasks::LinkApple(r, kLinkTimeoutMs, 0); }, LinkedToApple, false);
}

// Needs no provider token and keeps no local flag. Error 1119 is treated as success; other errors
// go to the caller.
Engine::Task<PlayFabManager::OptionalError> PlayFabManager::LinkAccountToThisDevice(bool bForceLink) {
    LinkAndroidDeviceIDRequest request;
    request.AndroidDeviceId = PlayFabHelpers::GetDeviceIdentifier();
    request.AndroidDevice = Engine::Device::DeviceModel();
    request.ForceLink = bForceLink;
    auto call = PlayFabTasks::LinkAndroidDeviceID(request, kLinkTimeoutMs, 0);
    const auto answer = co_await call;
    const auto error = ErrorOf(answer);
    if (error && !Is(error, 1119))
        co_return error;
    co_return std::nullopt;
}

Engine::Task<PlayFabManager::OptionalError> PlayFabManager::UnlinkDevice() {
    UnlinkAndroidDeviceIDRequest request;
    request.AndroidDeviceId = PlayFabHelpers::GetDeviceIdentifier();
    auto call = PlayFabTasks::UnlinkAndroidDeviceID(request, kLinkTimeoutMs, 0);
    const auto answer = co_await call;
    co_return ErrorOf(answer);
}

// Error 1014 is handled like success: the flag drops and the Google SDK signs out. After another
// error, such as a timeout, both stay as they were. The task returns nothing, so a caller learns
// the outcome from LinkedToGoogle.
Engine::Task<void> PlayFabManager::UnlinkGoogle() {
    auto call = PlayFabTasks::UnlinkGoogleAccount(UnlinkGoogleAccountRequest{}, kLinkTimeoutMs, 0);
    const auto answer = co_await call;
    const auto error = ErrorOf(answer);
    if (!error || Is(error, 1014)) {
        LinkedToGoogle = false;
        PlayFabGoogle::GetGoogleInstance().SignOut();
    }
}

// Same rule as UnlinkGoogle: the local Facebook login ends only once the backend link is gone or
// 1014 came back.
Engine::Task<void> PlayFabManager::UnlinkFacebook() {
    auto call = PlayFabTasks::UnlinkFacebookAccount(UnlinkFacebookAccountRequest{}, kLinkTimeoutMs, 0);
    const auto answer = co_await call;
    const auto error = ErrorOf(answer);
    if (!error || Is(error, 1014)) {
        LinkedToFacebook = false;
        Facebook::FacebookLogin::LogOut();
    }
}

// Same rule again, with Apple's own log-out as the local step.
Engine::Task<void> PlayFabManager::UnlinkApple() {
    auto call = PlayFabTasks::UnlinkApple(UnlinkAppleRequest{}, kLinkTimeoutMs, 0);
    const auto answer = co_await call;
    const auto error = ErrorOf(answer);
    if (!error || Is(error, 1014)) {
        LinkedToApple = false;
        PlayFabApple::AppleLogOut();
    }
}

// Runs one unlink at a time and skips providers whose flag is not set. A failure does not stop the
// ones after it. The device has no flag, so its unlink is tried each time, last, and its result is
// dropped.
Engine::Task<void> PlayFabManager::UnlinkAll() {
    if (LinkedToApple) {
        auto t = UnlinkApple();
        co_await t;
    }
    if (LinkedToFacebook) {
        auto t = UnlinkFacebook();
        co_await t;
    }
    if (LinkedToGoogle) {
        auto t = UnlinkGoogle();
        co_await t;
    }
    auto device = UnlinkDevice();
    (void)co_await device;
}

// Each optional level is tested before it is read, so an account without device data gives false.
bool PlayFabManager::IsDeviceLinkedToThisAccount(const UserAccountInfo& info) {
    return info.AndroidDeviceInfo && info.AndroidDeviceInfo->AndroidDeviceId &&
           *info.AndroidDeviceInfo->AndroidDeviceId == PlayFabHelpers::GetDeviceIdentifier();
}

// The answer is returned but not stored: PlayerSegments must be assigned by the caller before
// PlayerIsInSegment can see it.
Engine::Task<PlayFabResult<GetPlayerSegmentsResult>> PlayFabManager::GetPlayerSegmentsFromServer() {
    auto call = PlayFabTasks::GetPlayerSegments(GetPlayerSegmentsRequest{}, 9000, 0);
    co_return co_await call;
}

// The preference is created as 0 when absent, so it exists from here on. Only the exact value 1 is
// sent as true.
Engine::Task<PlayFabResult<ExecuteCloudScriptResult>> PlayFabManager::UpdateReaderSegments() {
    if (!Engine::PlayerPrefs::HasKey("NotificationToggle"))
        Engine::PlayerPrefs::SetInt("NotificationToggle", 0);
    ExecuteCloudScriptRequest request;
    request.FunctionName = "UpdateReaderSegments";
    request.FunctionParameter = {
        {"notificationToggleValue", Engine::PlayerPrefs::GetInt("NotificationToggle", 0) == 1}};
    request.GeneratePlayStreamEvent = true;
    request.RevisionSelection = CloudScriptRevisionOption::Live;
    auto call = PlayFabTasks::ExecuteCloudScript(request, 9000, 0);
    co_return co_await call;
}

// The update waits for a save and is then started without being awaited, so its errors do not
// reach the caller of this method.
void PlayFabManager::RequestSegmentUpdate() {
    static const std::function<void()> action = [] { PlayFabTasks::Forget(UpdateReaderSegments()); };
    PlayFabSaveData::RequestAfterSaveAction(action);
}

// False also means "segments not loaded yet", so a caller that must tell the two apart has to test
// PlayerSegments. The match is on Id, while GetPlayerSegmentId looks up by Name.
bool PlayFabManager::PlayerIsInSegment(const std::string& targetSegment) {
    if (!PlayerSegments)
        return false;
    bool found = false;
    for (const auto& segment : *PlayerSegments)
        found = found || segment.Id == targetSegment;
    return found;
}

// Both failures give an empty string and differ only in the log: an error when the segments were
// never loaded, a warning when the name is not among them. Segments without a name are skipped,
// and the first match wins.
std::string PlayFabManager::GetPlayerSegmentId(const std::string& segmentName) {
    if (!PlayerSegments) {
        Logger::LogError("PlayFabManager.PlayerSegments is null. Returning empty string.");
        return {};
    }
    for (const auto& segment : *PlayerSegments)
        if (segment.Name && *segment.Name == segmentName)
            return segment.Id;
    Logger::LogWarning("Segment with name " + segmentName + " not found. Returning empty string.");
    return {};
}

} // namespace Talvorin
