#pragma once

#include "server/BackendOptions.h"
#include "server/RequestReader.h"
#include "server/Store.h"

#include <nlohmann/json.hpp>

#include <atomic>
#include <string>
#include <string_view>
#include <unordered_map>

namespace Server {

struct ApiError;

// One call as it arrived over HTTP.
struct ApiRequest {
    std::string api;  // "Client" or "Profile"
    std::string call; // e.g. "GetTime"
    std::string body;
    std::string sessionTicket; // X-Authorization
    std::string entityToken;   // X-EntityToken
    std::string baseUrl;       // how the caller reaches this server, for content addresses
};

struct ApiReply {
    int status = 200;
    std::string body;
};

// The service's Client and Profile calls for one title: validation, authentication, the
// envelope, and the handlers over the store.
class ClientApi {
public:
    ClientApi(Store& store, const BackendOptions& options, std::string contentRoot);

    ApiReply Handle(const ApiRequest& request);
    static ApiReply ErrorReply(const ApiError& error);
    static bool IsPublishedCall(std::string_view api, std::string_view call);

    // The digest under which a session ticket or entity token is stored.
    static std::string TokenDigest(const std::string& token);
    std::int64_t NowMs() const;

private:
    enum class Auth { None, Session, Entity };

    struct Call {
        RequestReader in;
        const nlohmann::json& body;
        const ApiRequest& request;
        std::int64_t accountId = 0;
        std::int64_t nowMs = 0;
    };

    using Handler = nlohmann::json (ClientApi::*)(Call&);
    struct Route {
        Handler handler;
        Auth auth;
    };

    void Authenticate(Auth auth, Call& call);
    std::string IdentityHash(std::string_view kind, const std::string& value) const;
    void RequireOwnPlayer(const Call& call) const;
    void CheckTitleId(const Call& call) const;

    // Logins, identities and accounts (ClientApiAccounts.cpp).
    nlohmann::json Login(Call& call, const char* kind, const std::string& value, bool createAccount);
    nlohmann::json LinkWith(Call& call, const char* kind, const std::string& value);
    nlohmann::json UnlinkKind(Call& call, const char* kind);
    nlohmann::json CombinedPayload(std::int64_t accountId, const nlohmann::json* params);
    nlohmann::json AccountInfo(const AccountRow& account);
    nlohmann::json PlayerProfile(const AccountRow& account, const nlohmann::json* constraints);
    AccountRow RequireAccount(std::int64_t accountId);

    nlohmann::json LoginWithAndroidDeviceID(Call& call);
    nlohmann::json LoginWithCustomID(Call& call);
    nlohmann::json LoginWithGoogleAccount(Call& call);
    nlohmann::json LoginWithFacebook(Call& call);
    nlohmann::json LoginWithApple(Call& call);
    nlohmann::json LinkAndroidDeviceID(Call& call);
    nlohmann::json LinkCustomID(Call& call);
    nlohmann::json LinkGoogleAccount(Call& call);
    nlohmann::json LinkFacebookAccount(Call& call);
    nlohmann::json LinkApple(Call& call);
    nlohmann::json UnlinkAndroidDeviceID(Call& call);
    nlohmann::json UnlinkCustomID(Call& call);
    nlohmann::json UnlinkGoogleAccount(Call& call);
    nlohmann::json UnlinkFacebookAccount(Call& call);
    nlohmann::json UnlinkApple(Call& call);
    nlohmann::json GetAccountInfo(Call& call);
    nlohmann::json GetPlayerProfile(Call& call);
    nlohmann::json GetPlayerCombinedInfo(Call& call);
    nlohmann::json UpdateUserTitleDisplayName(Call& call);
    nlohmann::json AddOrUpdateContactEmail(Call& call);
    nlohmann::json RemoveContactEmail(Call& call);
    nlohmann::json AndroidDevicePushNotificationRegistration(Call& call);
    nlohmann::json GetTitlePlayersFromMasterPlayerAccountIds(Call& call);

    // Player and title data, inventory, coupons, statistics, time, content (ClientApiData.cpp).
    nlohmann::json GetDataOfScope(Call& call, DataScope scope);
    nlohmann::json UpdateDataOfScope(Call& call, DataScope scope);
    nlohmann::json GetUserData(Call& call);
    nlohmann::json UpdateUserData(Call& call);
    nlohmann::json GetUserReadOnlyData(Call& call);
    nlohmann::json GetUserPublisherData(Call& call);
    nlohmann::json UpdateUserPublisherData(Call& call);
    nlohmann::json GetUserPublisherReadOnlyData(Call& call);
    nlohmann::json GetTitleData(Call& call);
    nlohmann::json GetPublisherData(Call& call);
    nlohmann::json GetTitleNews(Call& call);
    nlohmann::json GetUserInventory(Call& call);
    nlohmann::json ConsumeItem(Call& call);
    nlohmann::json GetCatalogItems(Call& call);
    nlohmann::json RedeemCoupon(Call& call);
    nlohmann::json GetPlayerStatistics(Call& call);
    nlohmann::json UpdatePlayerStatistics(Call& call);
    nlohmann::json GetPlayerSegments(Call& call);
    nlohmann::json GetTime(Call& call);
    nlohmann::json GetContentDownloadUrl(Call& call);

    // Cloud-script functions, run natively (ClientApiCloudScript.cpp).
    nlohmann::json ExecuteCloudScript(Call& call);

    Store& mStore;
    const BackendOptions& mOptions;
    std::string mContentRoot;
    std::unordered_map<std::string, Route> mRoutes;
    std::atomic<std::int64_t> mLastPurgeMs{0};
};

} // namespace Server
