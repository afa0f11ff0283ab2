/*
 * Implements the account side of the API: logging in, linking and unlinking identities, and
 * reading or changing the caller's own account. The login calls differ only in the identity kind
 * and the request field they read; all of them end in Login, which finds or creates the account
 * and opens a session. The link calls share LinkWith in the same way. Other handlers rely on
 * call.accountId, which authentication has set beforehand. Identity values are hashed with
 * IdentityHash before they reach mStore, and failures leave as thrown ApiError.
 */
#include "server/ApiError.h"
#include "server/ApiJson.h"
#include "server/ClientApi.h"
#include "server/RandomToken.h"
#include "server/TimeText.h"

namespace Server {
namespace {

// These strings go to the store and into IdentityHash along with each value, so changing one would
// stop identities saved earlier from being found.
constexpr const char* kAndroid = "android";
constexpr const char* kCustom = "custom";
constexpr const char* kGoogle = "google";
constexpr const char* kFacebook = "facebook";
constexpr const char* kApple = "apple";
constexpr const char* kTitlePlayerType = "title_player_account";
// One hour, 3,600,000 ms: the shortest time between two purges of expired sessions in Login.
constexpr std::int64_t kPurgeIntervalMs = 60 * 60 * 1000;

// Identity values are only known as digests; accounts show a stable opaque id instead.
std::string OpaqueId(const std::string& hash) { return hash.substr(0, 16); }

// Anything but a JSON true reads as false: no params, a missing name, the string "true" or the
// number 1. The type is tested before get, which would throw on another type.
bool Flag(const nlohmann::json* params, const char* name) {
    if (!params)
        return false;
    const auto it = params->find(name);
    return it != params->end() && it->is_boolean() && it->get<bool>();
}

// Entries that are not strings are dropped without an error, so ["a", 1, "b"] gives "a" and "b". A
// missing name, a value that is no array and an array without strings all give the same empty
// list.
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

// These are the names clients see in LinkedAccounts. A kind added above without a case here would
// show as "Unknown".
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

// An empty first field counts as missing, so an empty ServerAuthCode with an AccessToken of "abc"
// gives "abc". The error names the first field even where the second would have done. A null
// second means there is no alternative field.
std::string ProviderToken(const RequestReader& in, const char* first, const char* second) {
    auto token = in.OptionalString(first);
    if ((!token || token->empty()) && second)
        token = in.OptionalString(second);
    if (!token || token->empty())
        throw ApiError::InvalidParam(first, std::string("The ") + first + " field is required.");
    return *token;
}

} // namespace

nlohmann::json ClientApi::AccountInfo(const AccountRow& account) {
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
    // The object is copied in here, so the optional title members have to be added before this
    // line.
    info["TitleInfo"] = title;
    // Present even without a contact email, so a client can read PrivateInfo without testing for
    // it.
    info["PrivateInfo"] = nlohmann::json::object();
    if (!account.contactEmail.empty())
        info["PrivateInfo"]["Email"] = account.contactEmail;
    // Newest identity first, so each info member shows the one used last.
    for (const auto& identity : mStore.ListIdentities(account.id)) {
        const std::string id = OpaqueId(identity.valueHash);
        // Once a kind is shown, an older identity of that kind fails every branch and is skipped.
        // With android A, custom C and android B in the list, the info shows A and C.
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

// Null constraints and an empty object are not the same: null shows the display name, while {}
// asks for nothing and leaves only PlayerId and, if set, TitleId. Flag accepts null, so the other
// members need no test of their own.
nlohmann::json ClientApi::PlayerProfile(const AccountRow& account, const nlohmann::json* constraints) {
    nlohmann::json profile{{"PlayerId", account.playFabId}};
    if (!mOptions.titleId.empty())
        profile["TitleId"] = mOptions.titleId;
    // Without constraints the service shows the display name only.
    if ((!constraints || Flag(constraints, "ShowDisplayName")) && !account.displayName.empty())
        profile["DisplayName"] = account.displayName;
    if (Flag(constraints, "ShowCreated"))
        profile["Created"] = TimeText::FromUnixMs(account.createdMs);
    if (Flag(constraints, "ShowLastLogin") && account.lastLoginMs)
        profile["LastLogin"] = TimeText::FromUnixMs(*account.lastLoginMs);
    if (Flag(constraints, "ShowLinkedAccounts")) {
        // Starts as an array, because a default JSON value would be written as null when the
        // account has no identities. Unlike AccountInfo, this lists every identity, including
        // several of one kind.
        nlohmann::json linked = nlohmann::json::array();
        for (const auto& identity : mStore.ListIdentities(account.id))
            linked.push_back(
                {{"Platform", PlatformName(identity.kind)}, {"PlatformUserId", OpaqueId(identity.valueHash)}});
        profile["LinkedAccounts"] = linked;
    }
    if (Flag(constraints, "ShowStatistics")) {
        nlohmann::json stats = nlohmann::json::array();
        for (const auto& s : mStore.GetStatistics(account.id, {}))
            stats.push_back({{"Name", s.name}, {"Value", s.value}, {"Version", s.version}});
        profile["Statistics"] = stats;
    }
    // The outer braces hold the array's elements, the next pair the object and the innermost ones
    // its members, so the result is an array with one object.
    if (Flag(constraints, "ShowContactEmailAddresses") && !account.contactEmail.empty())
        profile["ContactEmailAddresses"] = nlohmann::json::array(
            {{{"EmailAddress", account.contactEmail}, {"Name", "email_0"}, {"VerificationStatus", "Unverified"}}});
    return profile;
}

// Each flag in params adds its own members, and a member not asked for is left out. Null params
// give an empty object without touching the store.
nlohmann::json ClientApi::CombinedPayload(std::int64_t accountId, const nlohmann::json* params) {
    nlohmann::json payload = nlohmann::json::object();
    if (!params)
        return payload;
    const AccountRow account = RequireAccount(accountId);
    if (Flag(params, "GetUserAccountInfo"))
        payload["AccountInfo"] = AccountInfo(account);
    if (Flag(params, "GetUserData")) {
        // Records and version come from one snapshot, so the version sent belongs to the data sent
        // with it.
        const auto snap = mStore.GetData(accountId, DataScope::User, Names(params, "UserDataKeys"));
        payload["UserData"] = ApiJson::DataRecords(snap);
        payload["UserDataVersion"] = snap.version;
    }
    if (Flag(params, "GetUserReadOnlyData")) {
        const auto snap = mStore.GetData(accountId, DataScope::ReadOnly, Names(params, "UserReadOnlyDataKeys"));
        payload["UserReadOnlyData"] = ApiJson::DataRecords(snap);
        payload["UserReadOnlyDataVersion"] = snap.version;
    }
    if (Flag(params, "GetUserInventory"))
        payload["UserInventory"] = ApiJson::Inventory(mStore.ListInventory(accountId));
    // The inventory flag brings the currency members too, so asking for the inventory alone still
    // yields both. They are always empty objects here.
    if (Flag(params, "GetUserVirtualCurrency") || Flag(params, "GetUserInventory")) {
        payload["UserVirtualCurrency"] = nlohmann::json::object();
        payload["UserVirtualCurrencyRechargeTimes"] = nlohmann::json::object();
    }
    if (Flag(params, "GetPlayerStatistics"))
        payload["PlayerStatistics"] =
            ApiJson::Statistics(mStore.GetStatistics(accountId, Names(params, "PlayerStatisticNames")));
    if (Flag(params, "GetTitleData"))
        payload["TitleData"] = mStore.GetTitleData(Names(params, "TitleDataKeys"));
    if (Flag(params, "GetPlayerProfile")) {
        // Constraints that are missing or no object become null, which makes PlayerProfile fall
        // back to the display name. The pointer refers into params and stays valid for the call.
        const auto it = params->find("ProfileConstraints");
        payload["PlayerProfile"] = PlayerProfile(account, it != params->end() && it->is_object() ? &*it : nullptr);
    }
    if (Flag(params, "GetCharacterList"))
        payload["CharacterList"] = nlohmann::json::array();
    if (Flag(params, "GetCharacterInventories"))
        payload["CharacterInventories"] = nlohmann::json::array();
    return payload;
}

// Works in a fixed order: check the title, find or create the account, record the login, store a
// session, build the answer. A failure on the way throws and undoes nothing done before it, so an
// account may exist although its first login failed.
nlohmann::json ClientApi::Login(Call& call, const char* kind, const std::string& value, bool createAccount) {
    CheckTitleId(call);
    // Read before the store is touched, so a request refused at this point leaves no new account
    // behind.
    const nlohmann::json* params = call.in.OptionalObject("InfoRequestParameters");
    const std::string hash = IdentityHash(kind, value);
    bool created = false;
    auto accountId = mStore.FindAccountByIdentity(kind, hash);
    if (!accountId) {
        // An unknown identity creates an account only on request. Clients can tell from
        // AccountNotFound that they may retry with CreateAccount set.
        if (!createAccount)
            throw ApiError::FromCode(ErrorCode::AccountNotFound, "User not found");
        const auto account = mStore.CreateAccount(kind, hash, call.nowMs);
        if (!account)
            throw ApiError::FromCode(ErrorCode::UnknownError, "The account could not be created");
        accountId = account->id;
        created = true;
    }
    // Returns the time of the login before this one, which becomes LastLoginTime below. The
    // account row is read afterwards, so the payload is built from its state after this login was
    // recorded.
    const auto previousLogin = mStore.RecordLogin(*accountId, kind, hash, call.nowMs);
    const AccountRow account = RequireAccount(*accountId);

    // Logins drive the cleanup, so no timer is needed. After a purge at 10,000,000 ms, the first
    // login later than 13,600,000 ms purges again. The new time is stored before purging, so
    // logins that arrive during the purge skip it.
    if (call.nowMs - mLastPurgeMs.load() > kPurgeIntervalMs) {
        mLastPurgeMs.store(call.nowMs);
        mStore.PurgeExpiredSessions(call.nowMs);
    }
    const std::string ticket = RandomToken::Hex(32);
    const std::string entityToken = RandomToken::Hex(32);
    // Widened to 64 bits before the multiplication, so the product is not computed in a narrower
    // type. A lifetime count of 3600 adds 3,600,000 ms.
    const std::int64_t expires = call.nowMs + static_cast<std::int64_t>(mOptions.sessionLifetime.count()) * 1000;
    // Only the digests are stored, made with the same TokenDigest that Authenticate uses for its
    // lookup. The plain tokens exist only in this answer, so they cannot be read back later.
    // Ticket and entity token share one expiry.
    if (!mStore.CreateSession(*accountId, TokenDigest(ticket), TokenDigest(entityToken), expires))
        throw ApiError::FromCode(ErrorCode::UnknownError, "The session could not be stored");

    nlohmann::json out{
        {"PlayFabId", account.playFabId},
        {"NewlyCreated", created},
        {"SessionTicket", ticket},
        {"EntityToken",
         {{"EntityToken", entityToken},
          {"TokenExpiration", TimeText::FromUnixMs(expires)},
          {"Entity", {{"Id", account.titlePlayerId}, {"Type", kTitlePlayerType}, {"TypeString", kTitlePlayerType}}}}},
        {"SettingsForUser", {{"NeedsAttribution", false}, {"GatherDeviceInfo", true}, {"GatherFocusInfo", true}}}};
    // Left out when the store knows no earlier login, as for a new account.
    if (previousLogin)
        out["LastLoginTime"] = TimeText::FromUnixMs(*previousLogin);
    if (params)
        out["InfoResultPayload"] = CombinedPayload(*accountId, params);
    return out;
}

nlohmann::json ClientApi::LoginWithAndroidDeviceID(Call& call) {
    // CreateAccount defaults to false here and in the other login calls, so a client has to ask
    // for a new account.
    return Login(call, kAndroid, call.in.RequiredString("AndroidDeviceId"),
                 call.in.OptionalBool("CreateAccount", false));
}

nlohmann::json ClientApi::LoginWithCustomID(Call& call) {
    return Login(call, kCustom, call.in.RequiredString("CustomId"), call.in.OptionalBool("CreateAccount", false));
}

// The stand-in has no provider to ask, so a provider token stands for the provider's subject id.
nlohmann::json ClientApi::LoginWithGoogleAccount(Call& call) {
    return Login(call, kGoogle, ProviderToken(call.in, "ServerAuthCode", "AccessToken"),
                 call.in.OptionalBool("CreateAccount", false));
}

nlohmann::json ClientApi::LoginWithFacebook(Call& call) {
    return Login(call, kFacebook, ProviderToken(call.in, "AccessToken", "AuthenticationToken"),
                 call.in.OptionalBool("CreateAccount", false));
}

nlohmann::json ClientApi::LoginWithApple(Call& call) {
    return Login(call, kApple, ProviderToken(call.in, "IdentityToken", nullptr),
                 call.in.OptionalBool("CreateAccount", false));
}

// Returns an empty object if the identity was linked or moved to this account, and throws for
// every other outcome. The error code depends on the kind, because clients are told apart a
// device, an account and another identifier.
nlohmann::json ClientApi::LinkWith(Call& call, const char* kind, const std::string& value) {
    // Compares the text through string_view; a plain == on two char pointers would compare
    // addresses.
    const bool device = std::string_view(kind) == kAndroid;
    const bool force = call.in.OptionalBool("ForceLink", false);
    const auto outcome =
        mStore.LinkIdentity(call.accountId, kind, IdentityHash(kind, value), force, !device, call.nowMs);
    switch (outcome) {
    case LinkOutcome::Linked:
    case LinkOutcome::Moved: return nlohmann::json::object();
    case LinkOutcome::AlreadyOnThisAccount:
        if (device)
            throw ApiError::FromCode(ErrorCode::DeviceAlreadyLinked, "This device is already linked to this account");
        throw ApiError::FromCode(ErrorCode::AccountAlreadyLinked, "This identity is already linked to this account");
    case LinkOutcome::AccountHasOtherOfKind:
        throw ApiError::FromCode(ErrorCode::AccountAlreadyLinked, "This account already has such an identity linked");
    // The only outcome that leaves the switch; the code below picks its error by kind.
    case LinkOutcome::ClaimedByOther: break;
    }
    if (device)
        throw ApiError::FromCode(ErrorCode::LinkedDeviceAlreadyClaimed, "This device is linked to another account");
    const std::string_view k(kind);
    // Google and Facebook identities answer LinkedAccountAlreadyClaimed; the remaining kinds,
    // custom and Apple, fall through to LinkedIdentifierAlreadyClaimed.
    if (k == kGoogle || k == kFacebook)
        throw ApiError::FromCode(ErrorCode::LinkedAccountAlreadyClaimed, "This identity is linked to another account");
    throw ApiError::FromCode(ErrorCode::LinkedIdentifierAlreadyClaimed, "This identity is linked to another account");
}

nlohmann::json ClientApi::LinkAndroidDeviceID(Call& call) {
    return LinkWith(call, kAndroid, call.in.RequiredString("AndroidDeviceId"));
}

nlohmann::json ClientApi::LinkCustomID(Call& call) {
    return LinkWith(call, kCustom, call.in.RequiredString("CustomId"));
}

nlohmann::json ClientApi::LinkGoogleAccount(Call& call) {
    return LinkWith(call, kGoogle, ProviderToken(call.in, "ServerAuthCode", "AccessToken"));
}

nlohmann::json ClientApi::LinkFacebookAccount(Call& call) {
    return LinkWith(call, kFacebook, ProviderToken(call.in, "AccessToken", "AuthenticationToken"));
}

nlohmann::json ClientApi::LinkApple(Call& call) {
    return LinkWith(call, kApple, ProviderToken(call.in, "IdentityToken", nullptr));
}

// Removes every identity of the kind, not just the newest, and fails only if none was removed.
nlohmann::json ClientApi::UnlinkKind(Call& call, const char* kind) {
    bool removed = false;
    // The store call stands before the ||, so it runs for each match. With the operands swapped,
    // the first success would short-circuit the rest and leave further identities linked.
    for (const auto& identity : mStore.ListIdentities(call.accountId))
        if (identity.kind == kind)
            removed = mStore.UnlinkIdentity(call.accountId, kind, identity.valueHash) || removed;
    if (!removed)
        throw ApiError::FromCode(ErrorCode::AccountNotLinked, "No such identity is linked to this account");
    return nlohmann::json::object();
}

nlohmann::json ClientApi::UnlinkAndroidDeviceID(Call& call) {
    const auto id = call.in.OptionalString("AndroidDeviceId");
    std::string hash;
    if (id && !id->empty()) {
        // A given id is hashed as in login and linking, so it matches the stored value.
        hash = IdentityHash(kAndroid, *id);
    } else {
        // Without an id the device used last goes, as the service documents.
        for (const auto& identity : mStore.ListIdentities(call.accountId))
            if (identity.kind == kAndroid && hash.empty())
                hash = identity.valueHash;
    }
    // An empty hash means no id was given and the account has no android identity; the test comes
    // first, so the store is not asked to remove nothing.
    if (hash.empty() || !mStore.UnlinkIdentity(call.accountId, kAndroid, hash))
        throw ApiError::FromCode(ErrorCode::AccountNotLinked, "This device is not linked to this account");
    return nlohmann::json::object();
}

// Without an id all custom ids go, whereas UnlinkAndroidDeviceID removes just one device.
nlohmann::json ClientApi::UnlinkCustomID(Call& call) {
    const auto id = call.in.OptionalString("CustomId");
    if (!id || id->empty())
        return UnlinkKind(call, kCustom);
    if (!mStore.UnlinkIdentity(call.accountId, kCustom, IdentityHash(kCustom, *id)))
        throw ApiError::FromCode(ErrorCode::AccountNotLinked, "This custom id is not linked to this account");
    return nlohmann::json::object();
}

// These three read no token from the request: the kind alone decides what is removed.
nlohmann::json ClientApi::UnlinkGoogleAccount(Call& call) { return UnlinkKind(call, kGoogle); }
nlohmann::json ClientApi::UnlinkFacebookAccount(Call& call) { return UnlinkKind(call, kFacebook); }
nlohmann::json ClientApi::UnlinkApple(Call& call) { return UnlinkKind(call, kApple); }

nlohmann::json ClientApi::GetAccountInfo(Call& call) {
    RequireOwnPlayer(call);
    // Each of these fields would look up a player by other means, so a non-empty one is refused,
    // even if it names the caller. Empty ones are ignored.
    for (const char* other : {"Email", "Username", "TitleDisplayName"})
        if (const auto v = call.in.OptionalString(other); v && !v->empty())
            throw ApiError::FromCode(ErrorCode::NotAuthorized, "A player may only read their own account");
    return {{"AccountInfo", AccountInfo(RequireAccount(call.accountId))}};
}

nlohmann::json ClientApi::GetPlayerProfile(Call& call) {
    RequireOwnPlayer(call);
    return {
        {"PlayerProfile", PlayerProfile(RequireAccount(call.accountId), call.in.OptionalObject("ProfileConstraints"))}};
}

// Login treats InfoRequestParameters as optional and omits the payload without it; here the
// payload is the whole point, so a missing object is an error.
nlohmann::json ClientApi::GetPlayerCombinedInfo(Call& call) {
    RequireOwnPlayer(call);
    const nlohmann::json* params = call.in.OptionalObject("InfoRequestParameters");
    if (!params)
        throw ApiError::InvalidParam("InfoRequestParameters", "The InfoRequestParameters field is required.");
    const AccountRow account = RequireAccount(call.accountId);
    return {{"PlayFabId", account.playFabId}, {"InfoResultPayload", CombinedPayload(call.accountId, params)}};
}

nlohmann::json ClientApi::UpdateUserTitleDisplayName(Call& call) {
    const std::string name = call.in.RequiredString("DisplayName");
    // Both limits are inclusive and measured with size(), which counts bytes: 3 and 25 pass, 2 and
    // 26 do not.
    if (name.size() < 3 || name.size() > 25)
        throw ApiError::InvalidParam("DisplayName", "The display name must be 3 to 25 characters long.");
    if (!mStore.SetDisplayName(call.accountId, name))
        throw ApiError::FromCode(ErrorCode::UnknownError, "The display name could not be stored");
    return {{"DisplayName", name}};
}

nlohmann::json ClientApi::AddOrUpdateContactEmail(Call& call) {
    const std::string email = call.in.RequiredString("EmailAddress");
    const auto at = email.find('@');
    // A rough shape test: at most 254 bytes, something before the first @, and a dot somewhere
    // after it. The search for the dot starts at the @, so one in the part before it does not
    // count.
    if (email.size() > 254 || at == std::string::npos || at == 0 || email.find('.', at) == std::string::npos)
        throw ApiError::InvalidParam("EmailAddress", "The EmailAddress field is not a valid address.");
    if (!mStore.SetContactEmail(call.accountId, email))
        throw ApiError::FromCode(ErrorCode::UnknownError, "The address could not be stored");
    return nlohmann::json::object();
}

nlohmann::json ClientApi::RemoveContactEmail(Call& call) {
    if (!mStore.SetContactEmail(call.accountId, ""))
        throw ApiError::FromCode(ErrorCode::UnknownError, "The address could not be removed");
    return nlohmann::json::object();
}

nlohmann::json ClientApi::AndroidDevicePushNotificationRegistration(Call& call) {
    const std::string token = call.in.RequiredString("DeviceToken");
    // The limit is inclusive: a token of 4096 bytes is stored, one of 4097 is refused.
    if (token.size() > 4096)
        throw ApiError::InvalidParam("DeviceToken", "The DeviceToken field is too long.");
    if (!mStore.SetPushToken(call.accountId, token, call.nowMs))
        throw ApiError::FromCode(ErrorCode::UnknownError, "The registration could not be stored");
    return nlohmann::json::object();
}

// Answers for the caller's own master id only: one player learns nothing about another.
nlohmann::json ClientApi::GetTitlePlayersFromMasterPlayerAccountIds(Call& call) {
    const auto ids = call.in.OptionalStringList("MasterPlayerAccountIds");
    if (ids.empty())
        throw ApiError::InvalidParam("MasterPlayerAccountIds", "The MasterPlayerAccountIds field is required.");
    const auto titleId = call.in.OptionalString("TitleId").value_or("");
    const AccountRow account = RequireAccount(call.accountId);
    nlohmann::json accounts = nlohmann::json::object();
    // Ids of other players are skipped without an error, so the answer can be an empty object. The
    // id is the key, so a list of own, other, own gives one entry.
    for (const auto& id : ids) {
        if (id != account.playFabId)
            continue;
        if (titleId.empty() || titleId == mOptions.titleId) {
            accounts[id] = {{"Id", account.titlePlayerId}, {"Type", kTitlePlayerType}};
            continue;
        }
        // For another title, an entry appears only if the store lists that title for this account.
        // Its id is derived from the title and the player id, so repeated calls give the same one.
        for (const auto& other : mStore.OtherTitles(account.id))
            if (other == titleId)
                accounts[id] = {{"Id", OpaqueId(IdentityHash(titleId, account.playFabId))}, {"Type", kTitlePlayerType}};
    }
    nlohmann::json out{{"TitlePlayerAccounts", accounts}};
    // Names the title the answer is about: the one requested, or this title if none was given.
    out["TitleId"] = titleId.empty() ? mOptions.titleId : titleId;
    return out;
}

} // namespace Server
