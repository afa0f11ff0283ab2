/*
 * Converts stored rows to the JSON members that clients expect. Each function only reads its
 * argument, and Inventory is Item applied to each row in the given order. Containers are created
 * as an explicit array or object, because a default JSON value would be sent as null when there
 * are no rows.
 */
#include "server/ApiJson.h"

#include "server/TimeText.h"

namespace Server {

nlohmann::json ApiJson::Item(const ItemRow& item) {
    nlohmann::json out{{"ItemId", item.itemId},
                       {"ItemInstanceId", item.instanceId},
                       {"PurchaseDate", TimeText::FromUnixMs(item.purchaseMs)},
                       {"UnitPrice", 0}};
    // Empty texts are left out rather than sent as "".
    if (!item.itemClass.empty())
        out["ItemClass"] = item.itemClass;
    if (!item.catalogVersion.empty())
        out["CatalogVersion"] = item.catalogVersion;
    if (!item.displayName.empty())
        out["DisplayName"] = item.displayName;
    // This tests presence, not the number: a count of 0 is still written.
    if (item.remainingUses)
        out["RemainingUses"] = *item.remainingUses;
    // Unreadable custom data becomes a discarded value, fails the is_object test and is dropped,
    // so one bad row does not fail the whole reply.
    const auto custom = nlohmann::json::parse(item.customDataJson, nullptr, false);
    if (custom.is_object() && !custom.empty())
        out["CustomData"] = custom;
    return out;
}

nlohmann::json ApiJson::Inventory(const std::vector<ItemRow>& items) {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& item : items)
        list.push_back(Item(item));
    return list;
}

nlohmann::json ApiJson::DataRecords(const DataSnapshot& snapshot) {
    nlohmann::json data = nlohmann::json::object();
    for (const auto& [key, record] : snapshot.records)
        data[key] = {{"Value", record.value},
                     {"LastUpdated", TimeText::FromUnixMs(record.updatedMs)},
                     {"Permission", record.permission}};
    return data;
}

nlohmann::json ApiJson::Statistics(const std::vector<StatisticRow>& stats) {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& s : stats)
        list.push_back({{"StatisticName", s.name}, {"Value", s.value}, {"Version", s.version}});
    return list;
}

} // namespace Server
