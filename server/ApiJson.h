#pragma once

#include "server/InventoryStore.h"
#include "server/PlayerDataStore.h"

#include <nlohmann/json.hpp>

namespace Server {

// The service's JSON shapes for stored rows, shared by the calls that return them.
class ApiJson {
public:
    static nlohmann::json Item(const ItemRow& item);
    static nlohmann::json Inventory(const std::vector<ItemRow>& items);
    static nlohmann::json DataRecords(const DataSnapshot& snapshot);
    static nlohmann::json Statistics(const std::vector<StatisticRow>& stats);
};

} // namespace Server
