/*
 * Decides whether an API and call name belong to the published service, whether or not this title
 * offers the call. ClientApi::Handle asks this next to its own route lookup: a call with neither
 * route nor listing is answered as an unknown address, while a listed call without a route is
 * authenticated first and then refused as not enabled. The tables are constant and hold only
 * names, so lookups share no changing state and can run in any order.
 */
#include "server/ClientApi.h"

#include <algorithm>
#include <iterator>
#include <string_view>

namespace Server {
namespace {

// Every call of the service's public Client and Profile APIs, so a call this title does not offer
// is told apart from an address that names no call at all.
constexpr std::string_view kClientCalls[] = {
    "AcceptTrade", "AddFriend", "AddGenericID", "AddOrUpdateContactEmail", "AddSharedGroupMembers",
    "AddUsernamePassword", "AddUserVirtualCurrency", "AndroidDevicePushNotificationRegistration",
    "AttributeInstall", "CancelTrade", "ConfirmPurchase", "ConsumeItem", "ConsumeMicrosoftStoreEntitlements",
    "ConsumePS5Entitlements", "ConsumePSNEntitlements", "ConsumeXboxEntitlements", "CreateSharedGroup",
    "DeletePlayerCustomProperties", "ExecuteCloudScript", "GetAccountInfo", "GetAdPlacements",
    "GetAllUsersCharacters", "GetCatalogItems", "GetCharacterData", "GetCharacterInventory",
    "GetCharacterLeaderboard", "GetCharacterReadOnlyData", "GetCharacterStatistics", "GetCloudScriptUrl",
    "GetContentDownloadUrl", "GetCurrentGames", "GetFriendLeaderboard",
    "GetFriendLeaderboardAroundCurrentUser", "GetFriendLeaderboardAroundPlayer", "GetFriendsList",
    "GetGameServerRegions", "GetLeaderboard", "GetLeaderboardAroundCharacter",
    "GetLeaderboardAroundCurrentUser", "GetLeaderboardAroundPlayer", "GetLeaderboardForUserCharacters",
    "GetPaymentToken", "GetPhotonAuthenticationToken", "GetPlayerCombinedInfo", "GetPlayerCustomProperty",
    "GetPlayerProfile", "GetPlayerSegments", "GetPlayerStatistics", "GetPlayerStatisticVersions",
    "GetPlayerTags", "GetPlayerTrades", "GetPlayFabIDsFromBattleNetAccountIds",
    "GetPlayFabIDsFromFacebookIDs", "GetPlayFabIDsFromFacebookInstantGamesIds",
    "GetPlayFabIDsFromGameCenterIDs", "GetPlayFabIDsFromGenericIDs", "GetPlayFabIDsFromGoogleIDs",
    "GetPlayFabIDsFromGooglePlayGamesPlayerIDs", "GetPlayFabIDsFromKongregateIDs",
    "GetPlayFabIDsFromNintendoServiceAccountIds", "GetPlayFabIDsFromNintendoSwitchDeviceIds",
    "GetPlayFabIDsFromOpenIdSubjectIdentifiers", "GetPlayFabIDsFromPSNAccountIDs",
    "GetPlayFabIDsFromPSNOnlineIDs", "GetPlayFabIDsFromSteamIDs", "GetPlayFabIDsFromSteamNames",
    "GetPlayFabIDsFromTwitchIDs", "GetPlayFabIDsFromXboxLiveIDs", "GetPublisherData", "GetPurchase",
    "GetSharedGroupData", "GetStoreItems", "GetTime", "GetTitleData", "GetTitleNews", "GetTitlePublicKey",
    "GetTradeStatus", "GetUserCombinedInfo", "GetUserData", "GetUserInventory", "GetUserPublisherData",
    "GetUserPublisherReadOnlyData", "GetUserReadOnlyData", "GetUserStatistics", "GrantCharacterToUser",
    "LinkAndroidDeviceID", "LinkApple", "LinkBattleNetAccount", "LinkCustomID", "LinkFacebookAccount",
    "LinkFacebookInstantGamesId", "LinkGameCenterAccount", "LinkGoogleAccount",
    "LinkGooglePlayGamesServicesAccount", "LinkIOSDeviceID", "LinkKongregate", "LinkNintendoServiceAccount",
    "LinkNintendoSwitchDeviceId", "LinkOpenIdConnect", "LinkPSNAccount", "LinkSteamAccount", "LinkTwitch",
    "LinkXboxAccount", "ListPlayerCustomProperties", "LogEvent", "LoginWithAndroidDeviceID", "LoginWithApple",
    "LoginWithBattleNet", "LoginWithCustomID", "LoginWithEmailAddress", "LoginWithFacebook",
    "LoginWithFacebookInstantGamesId", "LoginWithGameCenter", "LoginWithGoogleAccount",
    "LoginWithGooglePlayGamesServices", "LoginWithIOSDeviceID", "LoginWithKongregate",
    "LoginWithNintendoServiceAccount", "LoginWithNintendoSwitchDeviceId", "LoginWithOpenIdConnect",
    "LoginWithPlayFab", "LoginWithPSN", "LoginWithSteam", "LoginWithTwitch", "LoginWithXbox", "Matchmake",
    "OpenTrade", "PayForPurchase", "PurchaseItem", "RedeemCoupon", "RefreshPSNAuthToken",
    "RegisterForIOSPushNotification", "RegisterPlayFabUser", "RemoveContactEmail", "RemoveFriend",
    "RemoveGenericID", "RemoveSharedGroupMembers", "ReportAdActivity", "ReportDeviceInfo", "ReportPlayer",
    "RestoreIOSPurchases", "RewardAdActivity", "RunCloudScript", "SendAccountRecoveryEmail", "SetFriendTags",
    "SetPlayerSecret", "StartGame", "StartPurchase", "SubtractUserVirtualCurrency", "UnlinkAndroidDeviceID",
    "UnlinkApple", "UnlinkBattleNetAccount", "UnlinkCustomID", "UnlinkFacebookAccount",
    "UnlinkFacebookInstantGamesId", "UnlinkGameCenterAccount", "UnlinkGoogleAccount",
    "UnlinkGooglePlayGamesServicesAccount", "UnlinkIOSDeviceID", "UnlinkKongregate",
    "UnlinkNintendoServiceAccount", "UnlinkNintendoSwitchDeviceId", "UnlinkOpenIdConnect", "UnlinkPSNAccount",
    "UnlinkSteamAccount", "UnlinkTwitch", "UnlinkXboxAccount", "UnlockContainerInstance",
    "UnlockContainerItem", "UpdateAvatarUrl", "UpdateCharacterData", "UpdateCharacterStatistics",
    "UpdatePlayerCustomProperties", "UpdatePlayerStatistics", "UpdateSharedGroupData", "UpdateUserData",
    "UpdateUserPublisherData", "UpdateUserStatistics", "UpdateUserTitleDisplayName",
    "ValidateAmazonIAPReceipt", "ValidateGooglePlayPurchase", "ValidateIOSReceipt",
    "ValidateWindowsStoreReceipt", "WriteCharacterEvent", "WritePlayerEvent", "WriteTitleEvent",
};

// Kept apart from the Client names because a name counts only under its own API:
// GetTitlePlayersFromMasterPlayerAccountIds is found under Profile but not under Client. Adding a
// name here does not make the call work; it only changes the refusal from an unknown address to a
// call that is not enabled. That takes a route, and Handle accepts a routed call even if it is not
// listed.
constexpr std::string_view kProfileCalls[] = {
    "GetGlobalPolicy", "GetProfile", "GetProfiles", "GetTitlePlayersFromMasterPlayerAccountIds", "SetGlobalPolicy",
    "SetProfileLanguage", "SetProfilePolicy",
};

// A template because the two tables have different lengths and so different types. The list is
// taken by reference to keep its array type; passed by value it would decay to a pointer, and
// std::end could not find its end.
template <typename List>
bool Listed(const List& list, std::string_view name) {
    // A linear search that compares whole names and case, so "getTime" does not match "GetTime".
    // It needs no order in the tables, which a binary search would: they are not sorted by byte
    // value, as "GetPlayerStatistics" stands before "GetPlayerStatisticVersions" although 'V' is
    // less than 's'.
    return std::find(std::begin(list), std::end(list), name) != std::end(list);
}

} // namespace

// The API name is matched exactly, including case, and has to be the same text that Register
// passes to ServeLogged. Renaming it in one place only would make every call without a route look
// like an unknown address.
bool ClientApi::IsPublishedCall(std::string_view api, std::string_view call) {
    if (api == "Client") return Listed(kClientCalls, call);
    if (api == "Profile") return Listed(kProfileCalls, call);
    // An API name without a table has no published calls, so a new API needs its own table and a
    // line above.
    return false;
}

} // namespace Server
