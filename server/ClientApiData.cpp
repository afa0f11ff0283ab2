/*
 * Answers client calls for player and title data, news, inventory, coupons, statistics, segments
 * and content addresses. Handlers take their arguments from the Call, go to mStore for stored rows
 * or changes, and shape the JSON answer. Refusals leave as a thrown ApiError, so the code after a
 * check can rely on it. The user and publisher data calls differ only in the DataScope they pass
 * to two shared methods, one that reads and one that updates.
 */
#include "server/ApiError.h"
#include "server/ApiJson.h"
#include "server/ClientApi.h"
#include "server/ContentPath.h"
#include "server/TimeText.h"

#include <algorithm>
#include <limits>

namespace Server {
namespace {

// Counted in bytes. The error text in UpdateDataOfScope spells out 256, so change both together.
constexpr std::size_t kMaxKeyLength = 256;
// Covers keys to set and keys to remove together, not each list by itself.
constexpr std::size_t kMaxKeysPerUpdate = 64;
constexpr std::size_t kMaxCouponLength = 128;
// The catalog that GetCatalogItems and RedeemCoupon use when the call names no CatalogVersion.
constexpr const char* kDefaultCatalog = "RewardItems";

} // namespace

nlohmann::json ClientApi::GetDataOfScope(Call& call, DataScope scope) {
    // The result is not used, so this check can stop the call only by throwing. It runs before
    // anything is read from the store.
    RequireOwnPlayer(call);
    const auto keys = call.in.OptionalStringList("Keys");
    const auto ifChangedFrom = call.in.OptionalInt("IfChangedFromDataVersion");
    // A client that already holds the current version gets an empty Data object instead of the
    // records. With IfChangedFromDataVersion 7, a stored version of 7 or lower takes this path,
    // while version 8 goes on to the full read. Without the field the records are read in any
    // case.
    if (ifChangedFrom && mStore.DataVersion(call.accountId, scope) <= *ifChangedFrom)
        return {{"Data", nlohmann::json::object()}, {"DataVersion", mStore.DataVersion(call.accountId, scope)}};
    const auto snap = mStore.GetData(call.accountId, scope, keys);
    // The version comes from the snapshot that holds the records, not from a second query, so the
    // two belong together.
    return {{"Data", ApiJson::DataRecords(snap)}, {"DataVersion", snap.version}};
}

nlohmann::json ClientApi::UpdateDataOfScope(Call& call, DataScope scope) {
    std::vector<std::string> remove;
    // The remove list is handed in as well: keys this call puts there join the ones from
    // KeysToRemove below. The emptiness and size checks therefore have to wait until both sources
    // are read.
    const auto set = call.in.OptionalStringMap("Data", &remove);
    for (const auto& key : call.in.OptionalStringList("KeysToRemove"))
        remove.push_back(key);
    if (set.empty() && remove.empty())
        throw ApiError::InvalidParam("Data", "Either Data or KeysToRemove must name at least one key.");
    // For example, 40 keys to set and 25 to remove make 65 and are refused. A key named in both
    // lists counts twice.
    if (set.size() + remove.size() > kMaxKeysPerUpdate)
        throw ApiError::InvalidParam("Data", "Too many keys in one update.");
    for (const auto& [key, value] : set)
        if (key.empty() || key.size() > kMaxKeyLength)
            throw ApiError::FromCode(ErrorCode::KeyLengthExceeded, "A data key must be 1 to 256 characters long");
    // One permission goes with the whole update. The comparison is case-sensitive, so "public" is
    // refused, and leaving the field out means Private.
    const std::string permission = call.in.OptionalString("Permission").value_or("Private");
    if (permission != "Private" && permission != "Public")
        throw ApiError::InvalidParam("Permission", "The Permission field must be Private or Public.");
    const auto version = mStore.UpdateData(call.accountId, scope, set, remove, permission, call.nowMs);
    // This tests whether a version came back at all, not whether it is zero.
    if (!version)
        throw ApiError::FromCode(ErrorCode::UnknownError, "The data could not be stored");
    return {{"DataVersion", *version}};
}

nlohmann::json ClientApi::GetUserData(Call& call) { return GetDataOfScope(call, DataScope::User); }
nlohmann::json ClientApi::UpdateUserData(Call& call) { return UpdateDataOfScope(call, DataScope::User); }
// CloudScriptCalls removes mailbox entries from this same scope.
nlohmann::json ClientApi::GetUserReadOnlyData(Call& call) { return GetDataOfScope(call, DataScope::ReadOnly); }
nlohmann::json ClientApi::GetUserPublisherData(Call& call) { return GetDataOfScope(call, DataScope::Publisher); }
nlohmann::json ClientApi::UpdateUserPublisherData(Call& call) { return UpdateDataOfScope(call, DataScope::Publisher); }
nlohmann::json ClientApi::GetUserPublisherReadOnlyData(Call& call) {
    return GetDataOfScope(call, DataScope::PublisherReadOnly);
}

nlohmann::json ClientApi::GetTitleData(Call& call) {
    return {{"Data", mStore.GetTitleData(call.in.OptionalStringList("Keys"))}};
}

nlohmann::json ClientApi::GetPublisherData(Call& call) {
    const auto keys = call.in.OptionalStringList("Keys");
    if (keys.empty())
        throw ApiError::InvalidParam("Keys", "The Keys field is required.");
    return {{"Data", mStore.GetPublisherData(keys)}};
}

nlohmann::json ClientApi::GetTitleNews(Call& call) {
    // A missing Count gives 10, while 0 or -5 becomes 1 and 5000 becomes 100. Out-of-range values
    // are adjusted, not refused.
    const std::int64_t count = std::clamp<std::int64_t>(call.in.OptionalInt("Count").value_or(10), 1, 100);
    nlohmann::json news = nlohmann::json::array();
    for (const auto& item : mStore.ListNews(count))
        news.push_back({{"NewsId", item.newsId},
                        {"Title", item.title},
                        {"Body", item.body},
                        {"Timestamp", TimeText::FromUnixMs(item.timestampMs)}});
    return {{"News", news}};
}

nlohmann::json ClientApi::GetUserInventory(Call& call) {
    // Only Inventory is read from the store; both currency members are fixed empty objects, so the
    // answer keeps its shape.
    return {{"Inventory", ApiJson::Inventory(mStore.ListInventory(call.accountId))},
            {"VirtualCurrency", nlohmann::json::object()},
            {"VirtualCurrencyRechargeTimes", nlohmann::json::object()}};
}

nlohmann::json ClientApi::ConsumeItem(Call& call) {
    const std::string instanceId = call.in.RequiredString("ItemInstanceId");
    // Read as optional so that a missing count and a count below 1 get the same error. The check
    // also keeps a zero or negative count from reaching the store.
    const auto count = call.in.OptionalInt("ConsumeCount");
    if (!count || *count < 1)
        throw ApiError::InvalidParam("ConsumeCount", "The ConsumeCount field must be 1 or more.");
    const auto result = mStore.ConsumeItem(call.accountId, instanceId, *count);
    switch (result.outcome) {
    case ConsumeOutcome::Consumed:
        return {{"ItemInstanceId", result.instanceId}, {"RemainingUses", result.remainingUses}};
    case ConsumeOutcome::NoRemainingUses:
        throw ApiError::FromCode(ErrorCode::NoRemainingUses, "The item has not enough uses left");
    // Leaves the switch for the ItemNotFound throw below, which also ends the method for an
    // outcome without a case of its own.
    case ConsumeOutcome::NotFound: break;
    }
    throw ApiError::FromCode(ErrorCode::ItemNotFound, "No such item in the player's inventory");
}

nlohmann::json ClientApi::GetCatalogItems(Call& call) {
    const std::string version = call.in.OptionalString("CatalogVersion").value_or(kDefaultCatalog);
    return {{"Catalog", mStore.ListCatalog(version)}};
}

nlohmann::json ClientApi::RedeemCoupon(Call& call) {
    const std::string code = call.in.RequiredString("CouponCode");
    const std::string catalog = call.in.OptionalString("CatalogVersion").value_or(kDefaultCatalog);
    // Filled by the store during redemption and reported only once both refusals below are ruled
    // out.
    std::vector<ItemRow> granted;
    // A code of 129 bytes or more is answered like an unknown one, without asking the store.
    const auto outcome = code.size() > kMaxCouponLength
                             ? CouponOutcome::NotFound
                             : mStore.RedeemCoupon(call.accountId, code, catalog, call.nowMs, granted);
    if (outcome == CouponOutcome::NotFound)
        throw ApiError::FromCode(ErrorCode::CouponCodeNotFound, "Coupon code not found");
    if (outcome == CouponOutcome::AlreadyRedeemed)
        throw ApiError::FromCode(ErrorCode::CouponAlreadyRedeemed, "Coupon code already redeemed");
    // Any outcome other than the two tested above counts as success, so a new CouponOutcome value
    // needs its own check before this line.
    return {{"GrantedItems", ApiJson::Inventory(granted)}};
}

nlohmann::json ClientApi::GetPlayerStatistics(Call& call) {
    return {{"Statistics",
             ApiJson::Statistics(mStore.GetStatistics(call.accountId, call.in.OptionalStringList("StatisticNames")))}};
}

// Validates the entire list before storing any of it: if the third entry is malformed, the first
// two are not written either. The array is read from call.body directly because its entries are
// objects.
nlohmann::json ClientApi::UpdatePlayerStatistics(Call& call) {
    const auto it = call.body.find("Statistics");
    if (it == call.body.end() || !it->is_array() || it->empty())
        throw ApiError::InvalidParam("Statistics", "The Statistics field is required.");
    std::vector<StatisticRow> updates;
    for (const auto& entry : *it) {
        // The order matters, since each test guards the next: operator[] on a const JSON object
        // requires the key to exist, and get_ref requires a string. A Value of 5.0 is refused
        // because it is a floating-point number.
        const bool valid = entry.is_object() && entry.contains("StatisticName") && entry["StatisticName"].is_string() &&
                           !entry["StatisticName"].get_ref<const std::string&>().empty() && entry.contains("Value") &&
                           entry["Value"].is_number_integer();
        if (!valid)
            throw ApiError::InvalidParam("Statistics", "Each statistic needs a StatisticName and an integer Value.");
        // Taken as 64 bits so the range can be tested before narrowing: 2147483647 passes and
        // 2147483648 is refused.
        const auto value = entry["Value"].get<std::int64_t>();
        if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
            throw ApiError::InvalidParam("Statistics", "A statistic value must fit 32 bits.");
        updates.push_back({entry["StatisticName"].get<std::string>(), value, 0});
    }
    if (!mStore.UpdateStatistics(call.accountId, updates))
        throw ApiError::FromCode(ErrorCode::UnknownError, "The statistics could not be stored");
    return nlohmann::json::object();
}

nlohmann::json ClientApi::GetPlayerSegments(Call& call) {
    nlohmann::json segments = nlohmann::json::array();
    for (const auto& s : mStore.SegmentsOf(call.accountId))
        segments.push_back({{"Id", s.id}, {"Name", s.name}});
    return {{"Segments", segments}};
}

nlohmann::json ClientApi::GetTime(Call& call) { return {{"Time", TimeText::FromUnixMs(call.nowMs)}}; }

// Builds an address under /content/ and transfers no file itself. HttpMethod is only checked; GET
// and HEAD yield the same URL.
nlohmann::json ClientApi::GetContentDownloadUrl(Call& call) {
    const std::string key = call.in.RequiredString("Key");
    const std::string method = call.in.OptionalString("HttpMethod").value_or("GET");
    if (method != "GET" && method != "HEAD")
        throw ApiError::InvalidParam("HttpMethod", "Only GET and HEAD are served.");
    const auto normalized = ContentPath::NormalizeKey(key);
    if (!normalized)
        throw ApiError::InvalidParam("Key", "The Key field is not a valid content path.");
    // Looks for the file now, so a missing one is reported here instead of when the client follows
    // the URL.
    if (!ContentPath::Resolve(mContentRoot, *normalized))
        throw ApiError::FromCode(ErrorCode::ContentNotFound, "No content under " + *normalized);
    return {{"URL", call.request.baseUrl + "/content/" + ContentPath::EscapeKey(*normalized)}};
}

} // namespace Server
