/*
 * Defines the rows and snapshots that pass between callers and the player's stored data, and the
 * store class that reads and writes them. The class holds just a reference to its Store, so
 * results are returned by value and stay valid after a later write.
 */
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Server {

class Store;

// These numbers are written to the scope columns of the database. Renumbering an entry would
// attach existing rows to another scope, so new scopes need unused values.
enum class DataScope : int { User = 0, ReadOnly = 1, Publisher = 2, PublisherReadOnly = 3 };

struct DataRecord {
    std::string value;
    std::string permission;
    std::int64_t updatedMs = 0;
    // The scope's version at this key's last write, so it can be lower than DataSnapshot::version.
    std::int64_t version = 0;
};

// The version belongs to the whole scope and is filled in even when a key filter leaves the
// records empty.
struct DataSnapshot {
    std::map<std::string, DataRecord> records;
    std::int64_t version = 0;
};

struct StatisticRow {
    std::string name;
    std::int64_t value = 0;
    std::int64_t version = 0;
};

struct SegmentRow {
    std::string id;
    std::string name;
};

// What each player holds: key-value data per scope with versions, statistics, segment memberships.
class PlayerDataStore {
public:
    static const char* const kSchema;

    explicit PlayerDataStore(Store& store) : mStore(store) {}

    // An empty `keys` returns the whole scope. Version 0 means that the scope was never written or
    // that no connection was available.
    DataSnapshot GetData(std::int64_t accountId, DataScope scope, const std::vector<std::string>& keys);
    std::int64_t DataVersion(std::int64_t accountId, DataScope scope);
    // Returns the new data version, or nothing on a storage failure.
    std::optional<std::int64_t> UpdateData(std::int64_t accountId, DataScope scope,
                                           const std::map<std::string, std::string>& set,
                                           const std::vector<std::string>& remove, const std::string& permission,
                                           std::int64_t nowMs);

    std::vector<StatisticRow> GetStatistics(std::int64_t accountId, const std::vector<std::string>& names);
    bool UpdateStatistics(std::int64_t accountId, const std::vector<StatisticRow>& updates);
    bool PutSegment(const SegmentRow& segment, const nlohmann::json& rule);
    bool AddSegmentMember(const std::string& segmentId, std::int64_t accountId);
    std::vector<SegmentRow> SegmentsOf(std::int64_t accountId);

private:
    Store& mStore;
};

} // namespace Server
