/*
 * Keeps player data, statistics and segments in SQLite. Reads take a connection from mStore.Read,
 * and changes run as a lambda inside mStore.Write that returns false as soon as a statement fails.
 * Key-value data depends on one counter per account and scope: UpdateData raises it and stamps the
 * rows it writes, and GetData returns it beside the records. SegmentsOf evaluates rules against
 * GetStatistics, so changing a statistic can change membership without touching segment_members. A
 * read that gets no connection returns the same empty result as a player without rows.
 */
#include "server/PlayerDataStore.h"

#include "server/Store.h"
#include "server/StoreRows.h"

namespace Server {

// IF NOT EXISTS lets this script run again on an existing database, but it also means that a
// column added here does not reach a table that is already there. data_versions holds the counter
// of a whole scope, while user_data.version holds the counter value at which that one key was last
// written. The cascades remove a player's rows with the account and a segment's memberships with
// the segment, provided SQLite's foreign-key enforcement is on.
const char* const PlayerDataStore::kSchema = R"SQL(
CREATE TABLE IF NOT EXISTS data_versions (
  account_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
  scope INTEGER NOT NULL,
  version INTEGER NOT NULL,
  PRIMARY KEY (account_id, scope));
CREATE TABLE IF NOT EXISTS user_data (
  account_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
  scope INTEGER NOT NULL,
  key TEXT NOT NULL,
  value TEXT NOT NULL,
  permission TEXT NOT NULL,
  version INTEGER NOT NULL,
  updated_ms INTEGER NOT NULL,
  PRIMARY KEY (account_id, scope, key));
CREATE TABLE IF NOT EXISTS statistics (
  account_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
  name TEXT NOT NULL, value INTEGER NOT NULL, version INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY (account_id, name));
CREATE TABLE IF NOT EXISTS segments (id TEXT PRIMARY KEY, name TEXT NOT NULL, rule TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS segment_members (
  segment_id TEXT NOT NULL REFERENCES segments(id) ON DELETE CASCADE,
  account_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
  PRIMARY KEY (segment_id, account_id));
)SQL";

DataSnapshot PlayerDataStore::GetData(std::int64_t accountId, DataScope scope, const std::vector<std::string>& keys) {
    DataSnapshot snap;
    auto conn = mStore.Read();
    if (!conn)
        return snap;
    // A scope that was never written has no row here, so the snapshot keeps its default version 0.
    // The first update makes it 1.
    auto& v = conn->Prepare("SELECT version FROM data_versions WHERE account_id = ?1 AND scope = ?2");
    v.Bind(1, accountId).Bind(2, static_cast<std::int64_t>(scope));
    if (v.Step())
        snap.version = v.Int(0);
    v.Reset();
    auto& s = conn->Prepare(
        "SELECT key, value, permission, updated_ms, version FROM user_data WHERE account_id = ?1 AND scope = ?2");
    s.Bind(1, accountId).Bind(2, static_cast<std::int64_t>(scope));
    while (s.Step()) {
        std::string key = s.Text(0);
        // An empty key list means no filter. Requested keys that don't exist are left out of the
        // records rather than reported.
        if (!keys.empty() && !StoreRows::Contains(keys, key))
            continue;
        // The braces fill DataRecord by position, so the SELECT's column order and the struct's
        // field order must change together.
        snap.records.emplace(std::move(key), DataRecord{s.Text(1), s.Text(2), s.Int(3), s.Int(4)});
    }
    s.Reset();
    return snap;
}

std::int64_t PlayerDataStore::DataVersion(std::int64_t accountId, DataScope scope) {
    auto conn = mStore.Read();
    if (!conn)
        return 0;
    auto& v = conn->Prepare("SELECT version FROM data_versions WHERE account_id = ?1 AND scope = ?2");
    v.Bind(1, accountId).Bind(2, static_cast<std::int64_t>(scope));
    // The number is copied out before Reset, which ends the statement's current row. A missing row
    // gives 0, as in GetData.
    const std::int64_t version = v.Step() ? v.Int(0) : 0;
    v.Reset();
    return version;
}

// Applies one batch of changes under a single new version. With the scope at version 4, setting a
// and b and removing c gives version 5: a and b are stamped 5, c's row is gone, and an untouched
// key d keeps its older stamp. The version rises even when both lists are empty.
std::optional<std::int64_t> PlayerDataStore::UpdateData(std::int64_t accountId, DataScope scope,
                                                        const std::map<std::string, std::string>& set,
                                                        const std::vector<std::string>& remove,
                                                        const std::string& permission, std::int64_t nowMs) {
    const auto scopeValue = static_cast<std::int64_t>(scope);
    std::int64_t version = 0;
    const bool ok = mStore.Write([&](SqliteConnection& conn) {
        // The counter is raised before any data row is written, because those rows store the new
        // value. The first write inserts 1, and later ones take the conflict branch and add 1.
        if (!conn.Prepare("INSERT INTO data_versions (account_id, scope, version) VALUES (?1, ?2, 1)"
                          " ON CONFLICT (account_id, scope) DO UPDATE SET version = version + 1")
                 .Bind(1, accountId)
                 .Bind(2, scopeValue)
                 .Run())
            return false;
        auto& v = conn.Prepare("SELECT version FROM data_versions WHERE account_id = ?1 AND scope = ?2");
        v.Bind(1, accountId).Bind(2, scopeValue);
        if (!v.Step())
            return false;
        // Read back inside the same write, so the number is the one this update produced. It is
        // assigned to the outer variable, which is returned only if the remaining statements
        // succeed too.
        version = v.Int(0);
        v.Reset();
        for (const auto& [key, value] : set) {
            // An existing key has its value, permission, version and time replaced together. The
            // permission argument therefore applies to the keys in this batch, and other keys keep
            // theirs.
            if (!conn.Prepare("INSERT INTO user_data (account_id, scope, key, value, permission, version, updated_ms)"
                              " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7) ON CONFLICT (account_id, scope, key) DO UPDATE SET"
                              " value = excluded.value, permission = excluded.permission, version = excluded.version,"
                              " updated_ms = excluded.updated_ms")
                     .Bind(1, accountId)
                     .Bind(2, scopeValue)
                     .Bind(3, key)
                     .Bind(4, value)
                     .Bind(5, permission)
                     .Bind(6, version)
                     .Bind(7, nowMs)
                     .Run())
                return false;
        }
        // Removals run after the sets, so a key present in both ends up deleted. Deleting a key
        // that doesn't exist is no error. A removed key leaves no row behind, and the scope's
        // raised version is the remaining sign of the change.
        for (const auto& key : remove) {
            if (!conn.Prepare("DELETE FROM user_data WHERE account_id = ?1 AND scope = ?2 AND key = ?3")
                     .Bind(1, accountId)
                     .Bind(2, scopeValue)
                     .Bind(3, key)
                     .Run())
                return false;
        }
        return true;
    });
    if (!ok)
        return std::nullopt;
    return version;
}

std::vector<StatisticRow> PlayerDataStore::GetStatistics(std::int64_t accountId,
                                                         const std::vector<std::string>& names) {
    std::vector<StatisticRow> rows;
    auto conn = mStore.Read();
    if (!conn)
        return rows;
    auto& s = conn->Prepare("SELECT name, value, version FROM statistics WHERE account_id = ?1 ORDER BY name");
    s.Bind(1, accountId);
    while (s.Step()) {
        StatisticRow row{s.Text(0), s.Int(1), s.Int(2)};
        // An empty name list selects all statistics. A name the player has no row for yields no
        // entry, not a zero.
        if (names.empty() || StoreRows::Contains(names, row.name))
            rows.push_back(std::move(row));
    }
    s.Reset();
    return rows;
}

// Values are absolute, not increments: a stored 10 updated with 3 becomes 3. When a name occurs
// twice in the list, the later entry wins.
bool PlayerDataStore::UpdateStatistics(std::int64_t accountId, const std::vector<StatisticRow>& updates) {
    return mStore.Write([&](SqliteConnection& conn) {
        for (const auto& u : updates) {
            // The given version is used only when the row is first inserted. On a conflict just
            // the value changes and the stored version stays.
            if (!conn.Prepare("INSERT INTO statistics (account_id, name, value, version) VALUES (?1, ?2, ?3, ?4)"
                              " ON CONFLICT (account_id, name) DO UPDATE SET value = excluded.value")
                     .Bind(1, accountId)
                     .Bind(2, u.name)
                     .Bind(3, u.value)
                     .Bind(4, u.version)
                     .Run())
                return false;
        }
        return true;
    });
}

bool PlayerDataStore::PutSegment(const SegmentRow& segment, const nlohmann::json& rule) {
    return mStore.Write([&](SqliteConnection& conn) {
        // The upsert changes the row in place. INSERT OR REPLACE would delete the old row first,
        // which with foreign keys enforced would cascade to the segment's members.
        return conn
            .Prepare("INSERT INTO segments (id, name, rule) VALUES (?1, ?2, ?3)"
                     " ON CONFLICT (id) DO UPDATE SET name = excluded.name, rule = excluded.rule")
            .Bind(1, segment.id)
            .Bind(2, segment.name)
            .Bind(3, rule.dump())
            .Run();
    });
}

bool PlayerDataStore::AddSegmentMember(const std::string& segmentId, std::int64_t accountId) {
    return mStore.Write([&](SqliteConnection& conn) {
        // OR IGNORE makes adding an existing member succeed without a change. SQLite does not
        // apply it to foreign-key violations, so with enforcement on an unknown segment or account
        // still fails.
        return conn.Prepare("INSERT OR IGNORE INTO segment_members (segment_id, account_id) VALUES (?1, ?2)")
            .Bind(1, segmentId)
            .Bind(2, accountId)
            .Run();
    });
}

// A segment holds its listed members and every player its rule matches: {"all": true}, or
// {"statistic": name, "min": n, "max": m} on the player's statistic (bounds inclusive, optional).
std::vector<SegmentRow> PlayerDataStore::SegmentsOf(std::int64_t accountId) {
    std::vector<SegmentRow> rows;
    // Loaded once up front, so that the rules of all segments are checked against the same values
    // without a query per segment.
    const auto stats = GetStatistics(accountId, {});
    auto conn = mStore.Read();
    if (!conn)
        return rows;
    // The EXISTS column is 1 for a listed member and 0 otherwise, so one row per segment carries
    // both the rule and the explicit membership. Ordering by rowid keeps a segment's place when
    // PutSegment updates it.
    auto& s = conn->Prepare(
        "SELECT s.id, s.name, s.rule, EXISTS (SELECT 1 FROM segment_members m WHERE m.segment_id = s.id AND"
        " m.account_id = ?1) FROM segments s ORDER BY s.rowid");
    s.Bind(1, accountId);
    while (s.Step()) {
        bool member = s.Int(3) != 0;
        if (!member) {
            // With exceptions off, malformed text parses to a discarded value. It is not an
            // object, so such a rule matches nobody and the loop goes on to the next segment.
            const auto rule = nlohmann::json::parse(s.Text(2), nullptr, false);
            if (rule.is_object() && rule.value("all", false)) {
                member = true;
            } else if (rule.is_object() && rule.contains("statistic") && rule["statistic"].is_string()) {
                const auto name = rule["statistic"].get<std::string>();
                // A player without a row for the named statistic never enters the comparison and
                // stays outside, even if the rule has no bounds. Names are unique per account, so
                // at most one entry matches.
                for (const auto& stat : stats) {
                    if (stat.name != name)
                        continue;
                    // A bound that is absent or not an integer counts as met. With min 10 and max
                    // 20, the values 10 and 20 are inside and 21 is outside. With min 10 alone, 21
                    // is inside.
                    const bool aboveMin = !rule.contains("min") || !rule["min"].is_number_integer() ||
                                          stat.value >= rule["min"].get<std::int64_t>();
                    const bool belowMax = !rule.contains("max") || !rule["max"].is_number_integer() ||
                                          stat.value <= rule["max"].get<std::int64_t>();
                    member = aboveMin && belowMax;
                }
            }
        }
        if (member)
            rows.push_back({s.Text(0), s.Text(1)});
    }
    s.Reset();
    return rows;
}

} // namespace Server
