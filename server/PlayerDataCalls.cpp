/*
 * Answers the calls for player data, statistics and segments, using call.accountId as the player
 * throughout. The six data calls differ only in their DataScope and share two helpers,
 * GetDataOfScope and UpdateDataOfScope, so a change there reaches each scope that uses it.
 * Requests are checked in full before the store is changed; a bad field or a failed write leaves
 * as a thrown ApiError.
 */
#include "server/PlayerDataCalls.h"

#include "server/ApiError.h"
#include "server/ApiJson.h"
#include "server/CallChecks.h"
#include "server/PlayerDataStore.h"
#include "server/Routes.h"
#include "server/ServiceContext.h"
#include "server/Store.h"

#include <algorithm>
#include <limits>

namespace Server {
namespace {

constexpr std::size_t kMaxKeyLength = 256;
// Counts keys to set and keys to remove together.
constexpr std::size_t kMaxKeysPerUpdate = 64;
// The API reference names a limit (StatisticCountLimitExceeded) but not its number; a client
// sends a handful at a time.
constexpr std::size_t kMaxStatisticsPerUpdate = 100;
// Versions are 32-bit unsigned in the API reference.
constexpr std::int64_t kMaxUInt32 = 0xFFFF'FFFF;

} // namespace

PlayerDataCalls::PlayerDataCalls(ServiceContext& context) : mContext(context) {}

void PlayerDataCalls::Register(Routes& routes) {
    // The two read-only scopes have a Get call and no Update call, so clients cannot write them
    // here. `this` is handed to the routes and must outlive them.
    routes.AddCall("GetUserData", Auth::Session, this, &PlayerDataCalls::GetUserData);
    routes.AddCall("UpdateUserData", Auth::Session, this, &PlayerDataCalls::UpdateUserData);
    routes.AddCall("GetUserReadOnlyData", Auth::Session, this, &PlayerDataCalls::GetUserReadOnlyData);
    routes.AddCall("GetUserPublisherData", Auth::Session, this, &PlayerDataCalls::GetUserPublisherData);
    routes.AddCall("UpdateUserPublisherData", Auth::Session, this, &PlayerDataCalls::UpdateUserPublisherData);
    routes.AddCall("GetUserPublisherReadOnlyData", Auth::Session, this, &PlayerDataCalls::GetUserPublisherReadOnlyData);
    routes.AddCall("GetPlayerStatistics", Auth::Session, this, &PlayerDataCalls::GetPlayerStatistics);
    routes.AddCall("UpdatePlayerStatistics", Auth::Session, this, &PlayerDataCalls::UpdatePlayerStatistics);
    routes.AddCall("GetPlayerSegments", Auth::Session, this, &PlayerDataCalls::GetPlayerSegments);
}

PlayerDataStore& PlayerDataCalls::Data() { return mContext.GetStore().PlayerData(); }

// Reads one scope for the session's player; RequireOwnPlayer runs before any field is read or the
// store is asked.
nlohmann::json PlayerDataCalls::GetDataOfScope(ApiCall& call, DataScope scope) {
    CallChecks::RequireOwnPlayer(mContext, call);
    const auto keys = call.in.OptionalStringList("Keys");
    const auto ifChangedFrom =
        CallChecks::BoundedInt(call.body, "IfChangedFromDataVersion", 0, kMaxUInt32, "IfChangedFromDataVersion");
    // Lets a client skip data it already holds. If it sends 7 and the stored version is 7 or
    // lower, it gets an empty Data object with the current version; at 8 it gets the records.
    if (ifChangedFrom && Data().DataVersion(call.accountId, scope) <= *ifChangedFrom)
        return {{"Data", nlohmann::json::object()}, {"DataVersion", Data().DataVersion(call.accountId, scope)}};
    const auto snap = Data().GetData(call.accountId, scope, keys);
    // Version and records come from the same snapshot, so the version sent belongs to the data
    // beside it.
    return {{"Data", ApiJson::DataRecords(snap)}, {"DataVersion", snap.version}};
}

// Applies sets and removals to one scope as a single store update, and answers with the version
// that results.
nlohmann::json PlayerDataCalls::UpdateDataOfScope(ApiCall& call, DataScope scope) {
    std::vector<std::string> remove;
    // `remove` is passed along and may already hold keys from Data when those in KeysToRemove are
    // appended, so both sources end in one list.
    const auto set = call.in.OptionalStringMap("Data", &remove);
    for (const auto& key : call.in.OptionalStringList("KeysToRemove"))
        remove.push_back(key);
    if (set.empty() && remove.empty())
        throw ApiError::InvalidParam("Data", "Either Data or KeysToRemove must name at least one key.");
    // 40 keys to set and 25 to remove make 65 and are refused. A key named in both lists counts
    // twice.
    if (set.size() + remove.size() > kMaxKeysPerUpdate)
        throw ApiError::InvalidParam("Data", "Too many keys in one update.");
    // Length is measured in bytes, so a key with non-ASCII UTF-8 characters reaches 256 sooner
    // than its character count suggests.
    for (const auto& [key, value] : set)
        if (key.empty() || key.size() > kMaxKeyLength)
            throw ApiError::FromCode(ErrorCode::KeyLengthExceeded, "A data key must be 1 to 256 characters long");
    // Without the field the update is sent to the store as Private. The comparison is exact, so
    // "public" is refused.
    const std::string permission = call.in.OptionalString("Permission").value_or("Private");
    if (permission != "Private" && permission != "Public")
        throw ApiError::InvalidParam("Permission", "The Permission field must be Private or Public.");
    const auto version = Data().UpdateData(call.accountId, scope, set, remove, permission, call.nowMs);
    if (!version)
        throw ApiError::FromCode(ErrorCode::UnknownError, "The data could not be stored");
    return {{"DataVersion", *version}};
}

nlohmann::json PlayerDataCalls::GetUserData(ApiCall& call) { return GetDataOfScope(call, DataScope::User); }
nlohmann::json PlayerDataCalls::UpdateUserData(ApiCall& call) { return UpdateDataOfScope(call, DataScope::User); }
nlohmann::json PlayerDataCalls::GetUserReadOnlyData(ApiCall& call) { return GetDataOfScope(call, DataScope::ReadOnly); }
nlohmann::json PlayerDataCalls::GetUserPublisherData(ApiCall& call) {
    return GetDataOfScope(call, DataScope::Publisher);
}
nlohmann::json PlayerDataCalls::UpdateUserPublisherData(ApiCall& call) {
    return UpdateDataOfScope(call, DataScope::Publisher);
}
nlohmann::json PlayerDataCalls::GetUserPublisherReadOnlyData(ApiCall& call) {
    return GetDataOfScope(call, DataScope::PublisherReadOnly);
}

nlohmann::json PlayerDataCalls::GetPlayerStatistics(ApiCall& call) {
    return {{"Statistics",
             ApiJson::Statistics(Data().GetStatistics(call.accountId, call.in.OptionalStringList("StatisticNames")))}};
}

// Entries are collected first and stored with one call after the loop, so a fault in the third
// entry means the first two are not stored either.
nlohmann::json PlayerDataCalls::UpdatePlayerStatistics(ApiCall& call) {
    const auto it = call.body.find("Statistics");
    if (it == call.body.end() || !it->is_array() || it->empty())
        throw ApiError::InvalidParam("Statistics", "The Statistics field is required.");
    if (it->size() > kMaxStatisticsPerUpdate)
        throw ApiError::FromCode(ErrorCode::StatisticCountLimitExceeded,
                                 "At most " + std::to_string(kMaxStatisticsPerUpdate) +
                                     " statistics can be updated in one request.");
    std::vector<StatisticRow> updates;
    for (std::size_t i = 0; i < it->size(); ++i) {
        const auto& entry = (*it)[i];
        // Gives the entry's position in error messages: a bad value in the third entry is reported
        // as Statistics[2].Value.
        const std::string at = "Statistics[" + std::to_string(i) + "]";
        if (!entry.is_object() || !entry.contains("StatisticName") || !entry["StatisticName"].is_string() ||
            entry["StatisticName"].get_ref<const std::string&>().empty())
            throw ApiError::InvalidParam(at + ".StatisticName", "Each statistic needs a StatisticName.");
        // Values are limited to the signed 32-bit range, from -2147483648 to 2147483647, although
        // the row is filled from a checked optional.
        const auto value = CallChecks::BoundedInt(entry, "Value", std::numeric_limits<std::int32_t>::min(),
                                                  std::numeric_limits<std::int32_t>::max(), at + ".Value");
        if (!value)
            throw ApiError::InvalidParam(at + ".Value", "Each statistic needs a Value.");
        (void)CallChecks::BoundedInt(entry, "Version", 0, kMaxUInt32, at + ".Version");
        updates.push_back({entry["StatisticName"].get<std::string>(), *value, 0});
    }
    // One result covers the whole batch, so the client is not told which statistic failed.
    if (!Data().UpdateStatistics(call.accountId, updates))
        throw ApiError::FromCode(ErrorCode::UnknownError, "The statistics could not be stored");
    return nlohmann::json::object();
}

nlohmann::json PlayerDataCalls::GetPlayerSegments(ApiCall& call) {
    // Starts as an explicit array so that a player in no segment gets [] and not null.
    nlohmann::json segments = nlohmann::json::array();
    for (const auto& s : Data().SegmentsOf(call.accountId))
        segments.push_back({{"Id", s.id}, {"Name", s.name}});
    return {{"Segments", segments}};
}

} // namespace Server
