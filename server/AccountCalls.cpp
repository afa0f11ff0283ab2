/*
 * Answers the account calls of the server: logging in, linking and unlinking identities, and
 * reading or changing the player's own account. Register ties each call to its handler and to the
 * proof of identity it needs. The logins end in Login and the links in LinkWith; for Google,
 * Facebook and Apple the token is first exchanged for the provider's subject. CombinedPayload
 * gathers the optional sections for a login reply or a later read, building on AccountInfo and
 * PlayerProfile. Refusals leave the handlers as a thrown ApiError, so a handler that returns has
 * succeeded.
 */
#include "server/AccountCalls.h"

#include "server/AccountStore.h"
#include "server/ApiError.h"
#include "server/ApiJson.h"
#include "server/BackendPlaceholder.h"
#include "server/CallChecks.h"
#include "server/ClientApi.h"
#include "server/ContentStore.h"
#include "server/InventoryStore.h"
#include "server/PlayerDataStore.h"
#include "server/RandomToken.h"
#include "server/Routes.h"
#include "server/ServiceContext.h"
#include "server/Store.h"
#include "server/TimeText.h"

namespace Server {
namespace {

// These strings are hashed together with the identity value and compared with the kind of stored
// identities, so changing one would cut existing accounts off from their logins.
constexpr const char* kAndroid = "android";
constexpr const char* kCustom = "custom";
constexpr const char* kGoogle = "google";
constexpr const char* kFacebook = "facebook";
constexpr const char* kApple = "apple";
constexpr const char* kTitlePlayerType = "title_player_account";
// One hour, 3,600,000 ms.
constexpr std::int64_t kPurgeIntervalMs = 60 * 60 * 1000;

// Identity values are only known as digests; accounts show a stable opaque id instead.
std::string OpaqueId(const std::string& hash) { return hash.substr(0, 16); }

// Reads an optional switch without ever refusing the request: a null object, a missing name or a
// value that is not a boolean, such as the string "true", all count as off.
bool Flag(const nlohmann::json* params, const char* name) {
    if (!params)
        return false;
    const auto it = params->find(name);
    return it != params->end() && it->is_boolean() && it->get<bool>();
}

// Collects the strings of an optional list. Missing, not an array and empty all give the same
// empty list, and entries that are not strings are dropped, so the store cannot tell these cases
// apart.
std::vector<std::string> Names(const nlohmann::json* params, const char* name) {
    std::vector<std::string> out;
    if (!params)
        return out;
    const auto it = params->find(name);
    if (it == params->end() || !it->is_array())
        return out;
    for (const auto& v : *it)
        if (v.is_string())
            out.push_back(v.get<std::string>());
    return out;
}

// Maps a stored identity kind to the platform name shown in a profile. A kind not listed here
// becomes "Unknown" instead of failing the whole profile.
const char* PlatformName(const std::string& kind) {
    if (kind == kAndroid)
        return "AndroidDevice";
    if (kind == kCustom)
        return "Custom";
    if (kind == kGoogle)
        return "Google";
    if (kind == kFacebook)
        return "Facebook";
    if (kind == kApple)
        return "Apple";
    return "Unknown";
}

// Takes the first field if it holds text, otherwise the second; a null second means there is no
// alternative. The error names the first field even where either would have done.
std::string ProviderToken(const RequestReader& in, const char* first, const char* second) {
    auto token = in.OptionalString(first);
    if ((!token || token->empty()) && second)
        token = in.OptionalString(second);
    if (!token || token->empty())
        throw ApiError::InvalidParam(first, std::string("The ") + first + " field is required.");
    return *token;
}

} // namespace

AccountCalls::AccountCalls(ServiceContext& context) : mContext(context) {}

AccountStore& AccountCalls::Accounts() { return mContext.GetStore().Accounts(); }

// The logins ask for no proof, since they are what hands it out, and they do not read
// call.accountId. Every other handler here does read it, so it must stay registered with Session
// or Entity. The last call is the one that takes the entity token instead of the session ticket.
void AccountCalls::Register(Routes& routes) {
    routes.AddCall("LoginWithAndroidDeviceID", Auth::None, this, &AccountCalls::LoginWithAndroidDeviceID);
    routes.AddCall("LoginWithCustomID", Auth::None, this, &AccountCalls::LoginWithCustomID);
    routes.AddCall("LoginWithGoogleAccount", Auth::None, this, &AccountCalls::LoginWithGoogleAccount);
    routes.AddCall("LoginWithFacebook", Auth::None, this, &AccountCalls::LoginWithFacebook);
    routes.AddCall("LoginWithApple", Auth::None, this, &AccountCalls::LoginWithApple);
    routes.AddCall("LinkAndroidDeviceID", Auth::Session, this, &AccountCalls::LinkAndroidDeviceID);
    routes.AddCall("LinkCustomID", Auth::Session, this, &AccountCalls::LinkCustomID);
    routes.AddCall("LinkGoogleAccount", Auth::Session, this, &AccountCalls::LinkGoogleAccount);
    routes.AddCall("LinkFacebookAccount", Auth::Session, this, &AccountCalls::LinkFacebookAccount);
    routes.AddCall("LinkApple", Auth::Session, this, &AccountCalls::LinkApple);
    routes.AddCall("UnlinkAndroidDeviceID", Auth::Session, this, &AccountCalls::UnlinkAndroidDeviceID);
    routes.AddCall("UnlinkCustomID", Auth::Session, this, &AccountCalls::UnlinkCustomID);
    routes.AddCall("UnlinkGoogleAccount", Auth::Session, this, &AccountCalls::UnlinkGoogleAccount);
    routes.AddCall("UnlinkFacebookAccount", Auth::Session, this, &AccountCalls::UnlinkFacebookAccount);
    routes.AddCall("UnlinkApple", Auth::Session, this, &AccountCalls::UnlinkApple);
    routes.AddCall("GetAccountInfo", Auth::Session, this, &AccountCalls::GetAccountInfo);
    routes.AddCall("GetPlayerProfile", Auth::Session, this, &AccountCalls::GetPlayerProfile);
    routes.AddCall("GetPlayerCombinedInfo", Auth::Session, this, &AccountCalls::GetPlayerCombinedInfo);
    routes.AddCall("UpdateUserTitleDisplayName", Auth::Session, this, &AccountCalls::UpdateUserTitleDisplayName);
    routes.AddCall("AddOrUpdateContactEmail", Auth::Session, this, &AccountCalls::AddOrUpdateContactEmail);
    routes.AddCall("RemoveContactEmail", Auth::Session, this, &AccountCalls::RemoveContactEmail);
    routes.AddCall("AndroidDevicePushNotificationRegistration", Auth::Session, this,
                   &AccountCalls::AndroidDevicePushNotificationRegistration);
    routes.AddCall("GetTitlePlayersFromMasterPlayerAccountIds", Auth::Entity, this,
                   &AccountCalls::GetTitlePlayersFromMasterPlayerAccountIds);
}

// Builds the account section from the row and its linked identities. Times that were never set and
// empty texts are left out instead of being sent as null, while TitleInfo and PrivateInfo are
// present in every reply.
nlohmann::json AccountCalls::AccountInfo(const AccountRow& account) {
    nlohmann::json info{{"PlayFabId", account.playFabId}, {"Created", TimeText::FromUnixMs(account.createdMs)}};
    nlohmann::json title{{"Created", TimeText::FromUnixMs(account.createdMs)},
                         {"isBanned", false},
                         {"TitlePlayerAccount", {{"Id", account.titlePlayerId}, {"Type", kTitlePlayerType}}}};
    if (account.firstLoginMs)
        title["FirstLogin"] = TimeText::FromUnixMs(*account.firstLoginMs);
    if (account.lastLoginMs)
        title["LastLogin"] = TimeText::FromUnixMs(*account.lastLoginMs);
    if (!account.displayName.empty())
        title["DisplayName"] = account.displayName;
    info["TitleInfo"] = title;
    // Set before the address is looked at, so an account without one still shows an empty object
    // here.
    info["PrivateInfo"] = nlohmann::json::object();
    if (!account.contactEmail.empty())
        info["PrivateInfo"]["Email"] = account.contactEmail;
    // Newest identity first, so each info member shows the one used last.
    for (const auto& identity : Accounts().ListIdentities(account.id)) {
        const std::string id = OpaqueId(identity.valueHash);
        // The contains checks let the first identity of each kind win. With custom ids B, used
        // last, and A, B fills CustomIdInfo; A then fails that check, matches no other branch and
        // is left out.
        if (identity.kind == kAndroid && !info.contains("AndroidDeviceInfo"))
            info["AndroidDeviceInfo"] = {{"AndroidDeviceId", id}};
        else if (identity.kind == kCustom && !info.contains("CustomIdInfo"))
            info["CustomIdInfo"] = {{"CustomId", id}};
        else if (identity.kind == kGoogle && !info.contains("GoogleInfo"))
            info["GoogleInfo"] = {{"GoogleId", id}};
        else if (identity.kind == kFacebook && !info.contains("FacebookInfo"))
            info["FacebookInfo"] = {{"FacebookId", id}};
        else if (identity.kind == kApple && !info.contains("AppleAccountInfo"))
            info["AppleAccountInfo"] = {{"AppleSubjectId", id}};
    }
    return info;
}

// Builds the public profile, adding a section only when its constraint is on. Null constraints and
// an empty object differ: null still shows the display name, while an empty object turns it off
// like everything else, leaving the player id and, if one is configured, the title id.
nlohmann::json AccountCalls::PlayerProfile(const AccountRow& account, const nlohmann::json* constraints) {
    nlohmann::json profile{{"PlayerId", account.playFabId}};
    if (!mContext.Options().titleId.empty())
        profile["TitleId"] = mContext.Options().titleId;
    // Without constraints the service shows the display name only.
    if ((!constraints || Flag(constraints, "ShowDisplayName")) && !account.displayName.empty())
        profile["DisplayName"] = account.displayName;
    if (Flag(constraints, "ShowCreated"))
        profile["Created"] = TimeText::FromUnixMs(account.createdMs);
    if (Flag(constraints, "ShowLastLogin") && account.lastLoginMs)
        profile["LastLogin"] = TimeText::FromUnixMs(*account.lastLoginMs);
    // Unlike AccountInfo, this lists every linked identity, so two devices give two entries with
    // the same platform name.
    if (Flag(constraints, "ShowLinkedAccounts")) {
        nlohmann::json linked = nlohmann::json::array();
        for (const auto& identity : Accounts().ListIdentities(account.id))
            linked.push_back(
                {{"Platform", PlatformName(identity.kind)}, {"PlatformUserId", OpaqueId(identity.valueHash)}});
        profile["LinkedAccounts"] = linked;
    }
    if (Flag(constraints, "ShowStatistics")) {
        nlohmann::json stats = nlohmann::json::array();
        for (const auto& s : mContext.GetStore().PlayerData().GetStatistics(account.id, {}))
            stats.push_back({{"Name", s.name}, {"Value", s.value}, {"Version", s.version}});
        profile["Statistics"] = stats;
    }
    // The status is fixed: AddOrUpdateContactEmail checks the form of an address, not who owns it.
    if (Flag(constraints, "ShowContactEmailAddresses") && !account.contactEmail.empty())
        profile["ContactEmailAddresses"] = nlohmann::json::array(
            {{{"EmailAddress", account.contactEmail}, {"Name", "email_0"}, {"VerificationStatus", "Unverified"}}});
    return profile;
}

// Fills in the sections whose switches are on; a section not asked for is absent from the reply,
// not empty. Login and GetPlayerCombinedInfo share it, so a new section appears in both. Null
// params give an empty object.
nlohmann::json AccountCalls::CombinedPayload(const AccountRow& account, const nlohmann::json* params,
                                             std::string_view baseUrl) {
    nlohmann::json payload = nlohmann::json::object();
    if (!params)
        return payload;
    const std::int64_t accountId = account.id;
    // The scope lasts until the return, so the store reads of all the sections fall within it. The
    // account row was read by the caller before it opened.
    const Store::ReadScope snapshot(mContext.GetStore());
    if (Flag(params, "GetUserAccountInfo"))
        payload["AccountInfo"] = AccountInfo(account);
    if (Flag(params, "GetUserData")) {
        const auto snap =
            mContext.GetStore().PlayerData().GetData(accountId, DataScope::User, Names(params, "UserDataKeys"));
        payload["UserData"] = ApiJson::DataRecords(snap);
        payload["UserDataVersion"] = snap.version;
    }
    if (Flag(params, "GetUserReadOnlyData")) {
        const auto snap = mContext.GetStore().PlayerData().GetData(accountId, DataScope::ReadOnly,
                                                                   Names(params, "UserReadOnlyDataKeys"));
        payload["UserReadOnlyData"] = ApiJson::DataRecords(snap);
        payload["UserReadOnlyDataVersion"] = snap.version;
    }
    if (Flag(params, "GetUserInventory"))
        payload["UserInventory"] = ApiJson::Inventory(mContext.GetStore().Inventory().ListInventory(accountId));
    // Asking for the inventory brings the currency sections along. Both are empty objects whatever
    // the account holds, so a client finds the members but no balances.
    if (Flag(params, "GetUserVirtualCurrency") || Flag(params, "GetUserInventory")) {
        payload["UserVirtualCurrency"] = nlohmann::json::object();
        payload["UserVirtualCurrencyRechargeTimes"] = nlohmann::json::object();
    }
    if (Flag(params, "GetPlayerStatistics"))
        payload["PlayerStatistics"] = ApiJson::Statistics(
            mContext.GetStore().PlayerData().GetStatistics(accountId, Names(params, "PlayerStatisticNames")));
    if (Flag(params, "GetTitleData")) {
        // Not const, because the placeholders in the values are replaced in place below with the
        // base address of this request. The stored title data keeps its placeholders.
        auto data = mContext.GetStore().Content().GetTitleData(Names(params, "TitleDataKeys"));
        for (auto& [key, value] : data)
            value = BackendPlaceholder::Replace(std::move(value), baseUrl);
        payload["TitleData"] = data;
    }
    if (Flag(params, "GetPlayerProfile")) {
        // Constraints that are missing or not an object are passed on as null, which makes
        // PlayerProfile show the display name.
        const auto it = params->find("ProfileConstraints");
        payload["PlayerProfile"] = PlayerProfile(account, it != params->end() && it->is_object() ? &*it : nullptr);
    }
    // Both character sections are answered with an empty list, without asking the store.
    if (Flag(params, "GetCharacterList"))
        payload["CharacterList"] = nlohmann::json::array();
    if (Flag(params, "GetCharacterInventories"))
        payload["CharacterInventories"] = nlohmann::json::array();
    return payload;
}

// Shared end of every login. It checks the title, hashes the identity, now and then clears expired
// sessions, makes two fresh tokens and has the store find or create the account and record the
// session. The reply is built only once the store reports success, so a failed login never hands
// out a token. An unknown identity gets AccountNotFound unless createAccount is set.
nlohmann::json AccountCalls::Login(ApiCall& call, const char* kind, const std::string& value, bool createAccount) {
    CallChecks::CheckTitleId(mContext, call);
    const nlohmann::json* params = call.in.OptionalObject("InfoRequestParameters");
    const std::string hash = Accounts().IdentityHash(kind, value);

    // Expired sessions are cleared from the login path, at most about once an hour: with the last
    // purge at time 0, a login at 3,600,000 ms skips it and one at 3,600,001 ms runs it. The new
    // time is stored before the purge starts, so logins that arrive while it runs do not start
    // another.
    if (call.nowMs - mLastPurgeMs.load() > kPurgeIntervalMs) {
        mLastPurgeMs.store(call.nowMs);
        (void)Accounts().PurgeExpiredSessions(call.nowMs);
    }
    // The plain tokens go into the reply and only their digests into the session record. A later
    // request must therefore be matched by digesting the token it brings with the same function.
    const std::string ticket = RandomToken::Hex(32);
    const std::string entityToken = RandomToken::Hex(32);
    SessionKeys session;
    session.ticketHash = ClientApi::TokenDigest(ticket);
    session.entityHash = ClientApi::TokenDigest(entityToken);
    // The lifetime is in seconds. Widening before the multiplication matters: 30 days are
    // 2,592,000 s, and 2,592,000,000 ms no longer fit in a signed 32-bit integer.
    session.expiresMs = call.nowMs + static_cast<std::int64_t>(mContext.Options().sessionLifetime.count()) * 1000;
    const std::int64_t expires = session.expiresMs;
    // One store call covers the identity, the account and the session, and its status tells an
    // unknown identity from a failed write. Both tokens share the one expiry passed in here.
    const LoginRecord login = Accounts().Login(kind, hash, createAccount, session, call.nowMs);
    if (login.status == LoginRecord::Status::AccountNotFound)
        throw ApiError::FromCode(ErrorCode::AccountNotFound, "User not found");
    if (login.status != LoginRecord::Status::LoggedIn)
        throw ApiError::FromCode(ErrorCode::UnknownError, "The login could not be stored");
    const AccountRow& account = login.account;
    const bool created = login.created;
    const auto& previousLogin = login.previousLoginMs;

    nlohmann::json out{
        {"PlayFabId", account.playFabId},
        {"NewlyCreated", created},
        {"SessionTicket", ticket},
        {"EntityToken",
         {{"EntityToken", entityToken},
          {"TokenExpiration", TimeText::FromUnixMs(expires)},
          {"Entity", {{"Id", account.titlePlayerId}, {"Type", kTitlePlayerType}, {"TypeString", kTitlePlayerType}}}}},
        {"SettingsForUser", {{"NeedsAttribution", false}, {"GatherDeviceInfo", true}, {"GatherFocusInfo", true}}}};
    // Absent when there was no earlier login, as for an account just created.
    if (previousLogin)
        out["LastLoginTime"] = TimeText::FromUnixMs(*previousLogin);
    // Built after the login is stored, so an account created by this very call can already be
    // described. Without InfoRequestParameters the member is left out altogether.
    if (params)
        out["InfoResultPayload"] = CombinedPayload(account, params, call.request.baseUrl);
    return out;
}

// CreateAccount is off unless the client sends it, here as in the other logins, so a mistyped or
// unknown id does not quietly start a new account.
nlohmann::json AccountCalls::LoginWithAndroidDeviceID(ApiCall& call) {
    return Login(call, kAndroid, call.in.RequiredString("AndroidDeviceId"),
                 call.in.OptionalBool("CreateAccount", false));
}

nlohmann::json AccountCalls::LoginWithCustomID(ApiCall& call) {
    return Login(call, kCustom, call.in.RequiredString("CustomId"), call.in.OptionalBool("CreateAccount", false));
}

// A provider identity is the subject the stand-in provider issued the token for; any other token
// is refused with the provider's own code.
std::string AccountCalls::ProviderSubject(ApiCall& call, const char* kind, const std::string& token) {
    // The call's own time is passed along, so the redemption and the login that follows work with
    // the same moment.
    if (const auto subject = mContext.Providers().Redeem(kind, token, call.nowMs))
        return *subject;
    // Wrapped in a string_view so that == compares the characters; on two const char pointers it
    // would compare addresses. Any kind that is neither Google nor Facebook falls through to the
    // Apple error, so a new provider needs its own branch.
    const std::string_view k(kind);
    if (k == kGoogle)
        throw ApiError::FromCode(ErrorCode::InvalidGoogleToken, "The Google server auth code is not valid");
    if (k == kFacebook)
        throw ApiError::FromCode(ErrorCode::InvalidFacebookToken, "The Facebook access token is not valid");
    throw ApiError::FromCode(ErrorCode::InvalidSignature, "The Apple identity token is not valid");
}

nlohmann::json AccountCalls::LoginWithGoogleAccount(ApiCall& call) {
    // Arguments are evaluated before the call, so a bad token is refused before Login checks the
    // title or stores anything.
    return Login(call, kGoogle, ProviderSubject(call, kGoogle, ProviderToken(call.in, "ServerAuthCode", "AccessToken")),
                 call.in.OptionalBool("CreateAccount", false));
}

nlohmann::json AccountCalls::LoginWithFacebook(ApiCall& call) {
    return Login(call, kFacebook,
                 ProviderSubject(call, kFacebook, ProviderToken(call.in, "AccessToken", "AuthenticationToken")),
                 call.in.OptionalBool("CreateAccount", false));
}

nlohmann::json AccountCalls::LoginWithApple(ApiCall& call) {
    // Apple has a single token field, hence the null alternative.
    return Login(call, kApple, ProviderSubject(call, kApple, ProviderToken(call.in, "IdentityToken", nullptr)),
                 call.in.OptionalBool("CreateAccount", false));
}

// Shared end of every link call. The store decides what happens to the identity and reports an
// outcome, which is turned here into an empty reply or into the error code that fits the kind.
// ForceLink is off unless the client sends it.
nlohmann::json AccountCalls::LinkWith(ApiCall& call, const char* kind, const std::string& value) {
    const bool device = std::string_view(kind) == kAndroid;
    const bool force = call.in.OptionalBool("ForceLink", false);
    // The flag passed as !device is true for every kind but Android, so custom ids follow the same
    // rule as provider identities here.
    const auto outcome =
        Accounts().LinkIdentity(call.accountId, kind, Accounts().IdentityHash(kind, value), force, !device, call.nowMs);
    switch (outcome) {
    // An identity taken over from another account gets the same empty reply as a new one, so the
    // client is not told that it moved.
    case LinkOutcome::Linked:
    case LinkOutcome::Moved: return nlohmann::json::object();
    case LinkOutcome::AlreadyOnThisAccount:
        if (device)
            throw ApiError::FromCode(ErrorCode::DeviceAlreadyLinked, "This device is already linked to this account");
        throw ApiError::FromCode(ErrorCode::AccountAlreadyLinked, "This identity is already linked to this account");
    case LinkOutcome::AccountHasOtherOfKind:
        throw ApiError::FromCode(ErrorCode::AccountAlreadyLinked, "This account already has such an identity linked");
    // Leaves the switch because the code depends on the kind: one for devices, one for Google and
    // Facebook, and one for custom ids and Apple.
    case LinkOutcome::ClaimedByOther: break;
    }
    if (device)
        throw ApiError::FromCode(ErrorCode::LinkedDeviceAlreadyClaimed, "This device is linked to another account");
    const std::string_view k(kind);
    if (k == kGoogle || k == kFacebook)
        throw ApiError::FromCode(ErrorCode::LinkedAccountAlreadyClaimed, "This identity is linked to another account");
    throw ApiError::FromCode(ErrorCode::LinkedIdentifierAlreadyClaimed, "This identity is linked to another account");
}

nlohmann::json AccountCalls::LinkAndroidDeviceID(ApiCall& call) {
    return LinkWith(call, kAndroid, call.in.RequiredString("AndroidDeviceId"));
}

nlohmann::json AccountCalls::LinkCustomID(ApiCall& call) {
    return LinkWith(call, kCustom, call.in.RequiredString("CustomId"));
}

nlohmann::json AccountCalls::LinkGoogleAccount(ApiCall& call) {
    // The token is redeemed as for a login, so both calls arrive at the same subject and a linked
    // identity can later be used to log in.
    return LinkWith(call, kGoogle,
                    ProviderSubject(call, kGoogle, ProviderToken(call.in, "ServerAuthCode", "AccessToken")));
}

nlohmann::json AccountCalls::LinkFacebookAccount(ApiCall& call) {
    return LinkWith(call, kFacebook,
                    ProviderSubject(call, kFacebook, ProviderToken(call.in, "AccessToken", "AuthenticationToken")));
}

nlohmann::json AccountCalls::LinkApple(ApiCall& call) {
    return LinkWith(call, kApple, ProviderSubject(call, kApple, ProviderToken(call.in, "IdentityToken", nullptr)));
}

// Removes every identity of the kind from the caller's account, however many there are, and
// refuses the call only if none was removed.
nlohmann::json AccountCalls::UnlinkKind(ApiCall& call, const char* kind) {
    bool removed = false;
    for (const auto& identity : Accounts().ListIdentities(call.accountId))
        if (identity.kind == kind)
            removed = Accounts().UnlinkIdentity(call.accountId, kind, identity.valueHash) || removed;
    if (!removed)
        throw ApiError::FromCode(ErrorCode::AccountNotLinked, "No such identity is linked to this account");
    return nlohmann::json::object();
}

// Unlinks exactly one device: the one named or, without a name, the one used last. The
// hash.empty() test in the loop keeps the first match of the newest-first list.
nlohmann::json AccountCalls::UnlinkAndroidDeviceID(ApiCall& call) {
    const auto id = call.in.OptionalString("AndroidDeviceId");
    std::string hash;
    if (id && !id->empty()) {
        hash = Accounts().IdentityHash(kAndroid, *id);
    } else {
        // Without an id the device used last goes, as the service documents.
        for (const auto& identity : Accounts().ListIdentities(call.accountId))
            if (identity.kind == kAndroid && hash.empty())
                hash = identity.valueHash;
    }
    // An account with no device leaves the hash empty, and the check stops there without asking
    // the store. A device that is not linked to this account ends in the same error.
    if (hash.empty() || !Accounts().UnlinkIdentity(call.accountId, kAndroid, hash))
        throw ApiError::FromCode(ErrorCode::AccountNotLinked, "This device is not linked to this account");
    return nlohmann::json::object();
}

// With an id only that one goes; without one, every custom id of the account does. This differs
// from UnlinkAndroidDeviceID, which removes a single device in that case.
nlohmann::json AccountCalls::UnlinkCustomID(ApiCall& call) {
    const auto id = call.in.OptionalString("CustomId");
    if (!id || id->empty())
        return UnlinkKind(call, kCustom);
    if (!Accounts().UnlinkIdentity(call.accountId, kCustom, Accounts().IdentityHash(kCustom, *id)))
        throw ApiError::FromCode(ErrorCode::AccountNotLinked, "This custom id is not linked to this account");
    return nlohmann::json::object();
}

// The provider calls take no identity from the request: whatever is linked of that kind is
// removed, and no token is needed.
nlohmann::json AccountCalls::UnlinkGoogleAccount(ApiCall& call) { return UnlinkKind(call, kGoogle); }
nlohmann::json AccountCalls::UnlinkFacebookAccount(ApiCall& call) { return UnlinkKind(call, kFacebook); }
nlohmann::json AccountCalls::UnlinkApple(ApiCall& call) { return UnlinkKind(call, kApple); }

// Besides the player id, a request can name an account by address, user name or display name. Any
// of these that holds text is refused, even if it is the caller's own; an empty one is ignored.
nlohmann::json AccountCalls::GetAccountInfo(ApiCall& call) {
    CallChecks::RequireOwnPlayer(mContext, call);
    for (const char* other : {"Email", "Username", "TitleDisplayName"})
        if (const auto v = call.in.OptionalString(other); v && !v->empty())
            throw ApiError::FromCode(ErrorCode::NotAuthorized, "A player may only read their own account");
    return {{"AccountInfo", AccountInfo(CallChecks::RequireAccount(mContext, call.accountId))}};
}

nlohmann::json AccountCalls::GetPlayerProfile(ApiCall& call) {
    CallChecks::RequireOwnPlayer(mContext, call);
    return {{"PlayerProfile", PlayerProfile(CallChecks::RequireAccount(mContext, call.accountId),
                                            call.in.OptionalObject("ProfileConstraints"))}};
}

// The parameters are required here, while a login may leave them out: without them this call would
// have nothing to answer.
nlohmann::json AccountCalls::GetPlayerCombinedInfo(ApiCall& call) {
    CallChecks::RequireOwnPlayer(mContext, call);
    const nlohmann::json* params = call.in.OptionalObject("InfoRequestParameters");
    if (!params)
        throw ApiError::InvalidParam("InfoRequestParameters", "The InfoRequestParameters field is required.");
    const AccountRow account = CallChecks::RequireAccount(mContext, call.accountId);
    return {{"PlayFabId", account.playFabId},
            {"InfoResultPayload", CombinedPayload(account, params, call.request.baseUrl)}};
}

nlohmann::json AccountCalls::UpdateUserTitleDisplayName(ApiCall& call) {
    const std::string name = call.in.RequiredString("DisplayName");
    // Both ends are allowed: a size of 3 or 25 passes, 2 or 26 is refused. The check comes before
    // the store call, so a refused name leaves the old one in place.
    if (name.size() < 3 || name.size() > 25)
        throw ApiError::InvalidParam("DisplayName", "The display name must be 3 to 25 characters long.");
    if (!Accounts().SetDisplayName(call.accountId, name))
        throw ApiError::FromCode(ErrorCode::UnknownError, "The display name could not be stored");
    return {{"DisplayName", name}};
}

nlohmann::json AccountCalls::AddOrUpdateContactEmail(ApiCall& call) {
    const std::string email = call.in.RequiredString("EmailAddress");
    const auto at = email.find('@');
    if (email.size() > 254 || at == std::string::npos || at == 0 || email.find('.', at) == std::string::npos)
        throw ApiError::InvalidParam("EmailAddress", "The EmailAddress field is not a valid address.");
    if (!Accounts().SetContactEmail(call.accountId, email))
        throw ApiError::FromCode(ErrorCode::UnknownError, "The address could not be stored");
    return nlohmann::json::object();
}

nlohmann::json AccountCalls::RemoveContactEmail(ApiCall& call) {
    // An empty address stands for none: AccountInfo and PlayerProfile leave the member out when
    // they find it empty.
    if (!Accounts().SetContactEmail(call.accountId, ""))
        throw ApiError::FromCode(ErrorCode::UnknownError, "The address could not be removed");
    return nlohmann::json::object();
}

nlohmann::json AccountCalls::AndroidDevicePushNotificationRegistration(ApiCall& call) {
    const std::string token = call.in.RequiredString("DeviceToken");
    // Up to and including 4096 is accepted; a longer token is refused before anything is stored.
    if (token.size() > 4096)
        throw ApiError::InvalidParam("DeviceToken", "The DeviceToken field is too long.");
    if (!Accounts().SetPushToken(call.accountId, token, call.nowMs))
        throw ApiError::FromCode(ErrorCode::UnknownError, "The registration could not be stored");
    return nlohmann::json::object();
}

// Answers for the caller's own master id only: one player learns nothing about another.
nlohmann::json AccountCalls::GetTitlePlayersFromMasterPlayerAccountIds(ApiCall& call) {
    // An empty list is refused, but ids of other players are not an error: they are simply missing
    // from the reply. An id sent twice writes the same member twice, so it appears once.
    const auto ids = call.in.OptionalStringList("MasterPlayerAccountIds");
    if (ids.empty())
        throw ApiError::InvalidParam("MasterPlayerAccountIds", "The MasterPlayerAccountIds field is required.");
    const auto titleId = call.in.OptionalString("TitleId").value_or("");
    const AccountRow account = CallChecks::RequireAccount(mContext, call.accountId);
    nlohmann::json accounts = nlohmann::json::object();
    for (const auto& id : ids) {
        if (id != account.playFabId)
            continue;
        // No title, or this server's own, gives the stored title player id.
        if (titleId.empty() || titleId == mContext.Options().titleId) {
            accounts[id] = {{"Id", account.titlePlayerId}, {"Type", kTitlePlayerType}};
            continue;
        }
        // For another title the account must be listed under it, or the id stays out of the reply.
        // The title takes the place of the kind in the hash, and the first 16 characters become
        // the id, so the same title and player give the same id on each call.
        for (const auto& other : Accounts().OtherTitles(account.id))
            if (other == titleId)
                accounts[id] = {{"Id", OpaqueId(Accounts().IdentityHash(titleId, account.playFabId))},
                                {"Type", kTitlePlayerType}};
    }
    nlohmann::json out{{"TitlePlayerAccounts", accounts}};
    // Repeats the title asked about, or names the server's own when the request left it out, so
    // the client can tell which title the ids belong to.
    out["TitleId"] = titleId.empty() ? mContext.Options().titleId : titleId;
    return out;
}

} // namespace Server
