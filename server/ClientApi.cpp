#include "server/ClientApi.h"

#include "runtime/Clock.h"
#include "server/ApiError.h"
#include "server/Sha256.h"

namespace Server {
namespace {

ApiReply Data(const nlohmann::json& data) {
    return ApiReply{200, nlohmann::json{{"code", 200}, {"status", "OK"}, {"data", data}}.dump()};
}

} // namespace

ClientApi::ClientApi(Store& store, const BackendOptions& options, std::string contentRoot)
    : mStore(store), mOptions(options), mContentRoot(std::move(contentRoot)) {
    const auto add = [this](const char* name, Handler handler, Auth auth) {
        mRoutes.emplace(std::string(auth == Auth::Entity ? "Profile/" : "Client/") + name, Route{handler, auth});
    };
    add("LoginWithAndroidDeviceID", &ClientApi::LoginWithAndroidDeviceID, Auth::None);
    add("LoginWithCustomID", &ClientApi::LoginWithCustomID, Auth::None);
    add("LoginWithGoogleAccount", &ClientApi::LoginWithGoogleAccount, Auth::None);
    add("LoginWithFacebook", &ClientApi::LoginWithFacebook, Auth::None);
    add("LoginWithApple", &ClientApi::LoginWithApple, Auth::None);
    add("LinkAndroidDeviceID", &ClientApi::LinkAndroidDeviceID, Auth::Session);
    add("LinkCustomID", &ClientApi::LinkCustomID, Auth::Session);
    add("LinkGoogleAccount", &ClientApi::LinkGoogleAccount, Auth::Session);
    add("LinkFacebookAccount", &ClientApi::LinkFacebookAccount, Auth::Session);
    add("LinkApple", &ClientApi::LinkApple, Auth::Session);
    add("UnlinkAndroidDeviceID", &ClientApi::UnlinkAndroidDeviceID, Auth::Session);
    add("UnlinkCustomID", &ClientApi::UnlinkCustomID, Auth::Session);
    add("UnlinkGoogleAccount", &ClientApi::UnlinkGoogleAccount, Auth::Session);
    add("UnlinkFacebookAccount", &ClientApi::UnlinkFacebookAccount, Auth::Session);
    add("UnlinkApple", &ClientApi::UnlinkApple, Auth::Session);
    add("GetAccountInfo", &ClientApi::GetAccountInfo, Auth::Session);
    add("GetPlayerProfile", &ClientApi::GetPlayerProfile, Auth::Session);
    add("GetPlayerCombinedInfo", &ClientApi::GetPlayerCombinedInfo, Auth::Session);
    add("UpdateUserTitleDisplayName", &ClientApi::UpdateUserTitleDisplayName, Auth::Session);
    add("AddOrUpdateContactEmail", &ClientApi::AddOrUpdateContactEmail, Auth::Session);
    add("RemoveContactEmail", &ClientApi::RemoveContactEmail, Auth::Session);
    add("AndroidDevicePushNotificationRegistration", &ClientApi::AndroidDevicePushNotificationRegistration,
        Auth::Session);
    add("GetUserData", &ClientApi::GetUserData, Auth::Session);
    add("UpdateUserData", &ClientApi::UpdateUserData, Auth::Session);
    add("GetUserReadOnlyData", &ClientApi::GetUserReadOnlyData, Auth::Session);
    add("GetUserPublisherData", &ClientApi::GetUserPublisherData, Auth::Session);
    add("UpdateUserPublisherData", &ClientApi::UpdateUserPublisherData, Auth::Session);
    add("GetUserPublisherReadOnlyData", &ClientApi::GetUserPublisherReadOnlyData, Auth::Session);
    add("GetTitleData", &ClientApi::GetTitleData, Auth::Session);
    add("GetPublisherData", &ClientApi::GetPublisherData, Auth::Session);
    add("GetTitleNews", &ClientApi::GetTitleNews, Auth::Session);
    add("GetUserInventory", &ClientApi::GetUserInventory, Auth::Session);
    add("ConsumeItem", &ClientApi::ConsumeItem, Auth::Session);
    add("GetCatalogItems", &ClientApi::GetCatalogItems, Auth::Session);
    add("RedeemCoupon", &ClientApi::RedeemCoupon, Auth::Session);
    add("GetPlayerStatistics", &ClientApi::GetPlayerStatistics, Auth::Session);
    add("UpdatePlayerStatistics", &ClientApi::UpdatePlayerStatistics, Auth::Session);
    add("GetPlayerSegments", &ClientApi::GetPlayerSegments, Auth::Session);
    add("GetTime", &ClientApi::GetTime, Auth::Session);
    add("GetContentDownloadUrl", &ClientApi::GetContentDownloadUrl, Auth::Session);
    add("ExecuteCloudScript", &ClientApi::ExecuteCloudScript, Auth::Session);
    add("GetTitlePlayersFromMasterPlayerAccountIds", &ClientApi::GetTitlePlayersFromMasterPlayerAccountIds,
        Auth::Entity);
}

std::int64_t ClientApi::NowMs() const {
    if (mOptions.clockMs)
        return mOptions.clockMs();
    return (Runtime::Clock::UtcNowTicks() - Runtime::Clock::kUnixEpochTicks) / 10'000;
}

std::string ClientApi::TokenDigest(const std::string& token) { return Sha256::HexDigest(token); }

std::string ClientApi::IdentityHash(std::string_view kind, const std::string& value) const {
    return mStore.IdentityHash(kind, value);
}

ApiReply ClientApi::ErrorReply(const ApiError& error) { return ApiReply{error.httpCode, error.Envelope().dump()}; }

ApiReply ClientApi::Handle(const ApiRequest& request) {
    const auto route = mRoutes.find(request.api + "/" + request.call);
    const bool published = IsPublishedCall(request.api, request.call);
    if (route == mRoutes.end() && !published)
        return ErrorReply(
            ApiError::FromCode(ErrorCode::InvalidAPIEndpoint, "No API named " + request.api + "/" + request.call));

    nlohmann::json body =
        request.body.empty() ? nlohmann::json::object() : nlohmann::json::parse(request.body, nullptr, false);
    if (body.is_discarded() || !body.is_object())
        return ErrorReply(ApiError::FromCode(ErrorCode::InvalidParams, "The request body is not a JSON object"));

    Call call{RequestReader(body), body, request};
    call.nowMs = NowMs();
    try {
        if (route == mRoutes.end()) {
            Authenticate(request.api == "Profile" ? Auth::Entity : Auth::Session, call);
            throw ApiError::FromCode(ErrorCode::ApiNotEnabledForTitle, request.call + " is not enabled for this title");
        }
        Authenticate(route->second.auth, call);
        return Data((this->*route->second.handler)(call));
    } catch (const ApiError& error) {
        return ErrorReply(error);
    } catch (const nlohmann::json::exception& e) {
        return ErrorReply(ApiError::FromCode(ErrorCode::InvalidParams, e.what()));
    }
}

// A missing, unknown or expired credential answers with the service's session code, so a client
// logs in again instead of treating it as a lasting failure.
void ClientApi::Authenticate(Auth auth, Call& call) {
    if (auth == Auth::None)
        return;
    const bool entity = auth == Auth::Entity;
    const std::string& token = entity ? call.request.entityToken : call.request.sessionTicket;
    if (token.empty()) {
        if (entity)
            throw ApiError::FromCode(ErrorCode::EntityTokenMissing, "The X-EntityToken header is missing");
        throw ApiError::FromCode(ErrorCode::NotAuthenticated, "This API method does not allow anonymous callers.");
    }
    const std::string digest = TokenDigest(token);
    const auto session = entity ? mStore.FindSessionByEntityToken(digest) : mStore.FindSessionByTicket(digest);
    if (!session) {
        if (entity)
            throw ApiError::FromCode(ErrorCode::EntityTokenInvalid, "The entity token is not valid");
        throw ApiError::FromCode(ErrorCode::NotAuthenticated, "The session ticket is not valid");
    }
    if (session->expiresMs <= call.nowMs) {
        if (entity)
            throw ApiError::FromCode(ErrorCode::EntityTokenExpired, "The entity token has expired");
        throw ApiError::FromCode(ErrorCode::NotAuthenticated, "The session ticket has expired");
    }
    call.accountId = session->accountId;
}

void ClientApi::RequireOwnPlayer(const Call& call) const {
    const auto requested = call.in.OptionalString("PlayFabId");
    if (!requested || requested->empty())
        return;
    const auto account = mStore.GetAccount(call.accountId);
    if (!account || account->playFabId != *requested)
        throw ApiError::FromCode(ErrorCode::NotAuthorized, "A player may only read their own records");
}

void ClientApi::CheckTitleId(const Call& call) const {
    const auto titleId = call.in.OptionalString("TitleId");
    if (!mOptions.titleId.empty() && titleId && *titleId != mOptions.titleId)
        throw ApiError::FromCode(ErrorCode::InvalidTitleId, "Unknown title " + *titleId);
}

AccountRow ClientApi::RequireAccount(std::int64_t accountId) {
    auto account = mStore.GetAccount(accountId);
    if (!account)
        throw ApiError::FromCode(ErrorCode::AccountNotFound, "User not found");
    return *account;
}

} // namespace Server
