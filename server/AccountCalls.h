/*
 * Declares the class that answers account requests: its handlers share one shape, taking an
 * ApiCall by reference and returning a JSON value. Only the constructor and Register are public,
 * so outside code reaches the handlers through what Register sets up. An object must therefore be
 * built on a ServiceContext first and given its Routes after that. The helpers declared ahead of
 * the handlers work on an AccountRow or on a kind and a value, not on one particular request type.
 */
#pragma once

#include "server/AccountStore.h"
#include "server/ApiCall.h"

#include <nlohmann/json.hpp>

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>

namespace Server {

// Both classes are used here by reference only, so a forward declaration is enough and includers
// don't depend on their headers.
class Routes;
class ServiceContext;

// Logins, linked identities, account info and profiles, and the Profile API's player lookup.
class AccountCalls {
public:
    explicit AccountCalls(ServiceContext& context);
    void Register(Routes& routes);

private:
    AccountStore& Accounts();
    nlohmann::json Login(ApiCall& call, const char* kind, const std::string& value, bool createAccount);
    nlohmann::json LinkWith(ApiCall& call, const char* kind, const std::string& value);
    nlohmann::json UnlinkKind(ApiCall& call, const char* kind);
    std::string ProviderSubject(ApiCall& call, const char* kind, const std::string& token);
    nlohmann::json CombinedPayload(const AccountRow& account, const nlohmann::json* params, std::string_view baseUrl);
    nlohmann::json AccountInfo(const AccountRow& account);
    nlohmann::json PlayerProfile(const AccountRow& account, const nlohmann::json* constraints);

    nlohmann::json LoginWithAndroidDeviceID(ApiCall& call);
    nlohmann::json LoginWithCustomID(ApiCall& call);
    nlohmann::json LoginWithGoogleAccount(ApiCall& call);
    nlohmann::json LoginWithFacebook(ApiCall& call);
    nlohmann::json LoginWithApple(ApiCall& call);
    nlohmann::json LinkAndroidDeviceID(ApiCall& call);
    nlohmann::json LinkCustomID(ApiCall& call);
    nlohmann::json LinkGoogleAccount(ApiCall& call);
    nlohmann::json LinkFacebookAccount(ApiCall& call);
    nlohmann::json LinkApple(ApiCall& call);
    nlohmann::json UnlinkAndroidDeviceID(ApiCall& call);
    nlohmann::json UnlinkCustomID(ApiCall& call);
    nlohmann::json UnlinkGoogleAccount(ApiCall& call);
    nlohmann::json UnlinkFacebookAccount(ApiCall& call);
    nlohmann::json UnlinkApple(ApiCall& call);
    nlohmann::json GetAccountInfo(ApiCall& call);
    nlohmann::json GetPlayerProfile(ApiCall& call);
    nlohmann::json GetPlayerCombinedInfo(ApiCall& call);
    nlohmann::json UpdateUserTitleDisplayName(ApiCall& call);
    nlohmann::json AddOrUpdateContactEmail(ApiCall& call);
    nlohmann::json RemoveContactEmail(ApiCall& call);
    nlohmann::json AndroidDevicePushNotificationRegistration(ApiCall& call);
    nlohmann::json GetTitlePlayersFromMasterPlayerAccountIds(ApiCall& call);

    // Held by reference and not owned: the context must outlive this object.
    ServiceContext& mContext;
    // Atomic so that calls on several threads can read and replace it without a lock. It starts at
    // 0 with each new object and is not stored.
    std::atomic<std::int64_t> mLastPurgeMs{0};
};

} // namespace Server
