/*
 * Keeps what two inbound channels sent as rows in two capped tables, and the lobby's seeded
 * replies as text values in the meta table. Writes run as callbacks given to mStore.Write and
 * report success as a bool; reads take a connection from mStore.Read and come back empty, zero or
 * nullopt when there is none. The lobby script rests on two meta keys that must stay in step:
 * SetLobbyState stores lobby_state and drops lobby_post_index, while NextLobbyAnswer reads the
 * first and advances the second.
 */
#include "server/EventStore.h"

#include <algorithm>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "server/Store.h"

namespace Server {

// The meta table used by the lobby state and sign-in message methods is not created by this
// schema, so it must exist before they run.
const char* const EventStore::kSchema = R"SQL(
CREATE TABLE IF NOT EXISTS analytics_events (
  id INTEGER PRIMARY KEY, received_ms INTEGER NOT NULL, params TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS lobby_requests (
  id INTEGER PRIMARY KEY, received_ms INTEGER NOT NULL, path TEXT NOT NULL, body TEXT NOT NULL);
)SQL";

// Ids only grow (a new row takes the largest id plus one), so the rows older than the newest
// `mHistoryRows` are one range of the primary key; once full, each insert removes one row.
bool EventStore::RecordAnalytics(const std::string& paramsJson, std::int64_t nowMs) {
    return mStore.Write([&](SqliteConnection& conn) {
        // last_insert_rowid() is SQLite's value for this connection, so the DELETE has to follow
        // the INSERT on the same conn. With mHistoryRows at 3 and a new id of 10, ids up to 7 go
        // and 8, 9 and 10 stay.
        return conn.Prepare("INSERT INTO analytics_events (received_ms, params) VALUES (?1, ?2)")
                   .Bind(1, nowMs)
                   .Bind(2, paramsJson)
                   .Run() &&
               conn.Prepare("DELETE FROM analytics_events WHERE id <= last_insert_rowid() - ?1")
                   .Bind(1, mHistoryRows)
                   .Run();
    });
}

std::vector<std::string> EventStore::ListAnalytics() {
    std::vector<std::string> rows;
    auto conn = mStore.Read();
    if (!conn)
        return rows;
    auto& s = conn->Prepare("SELECT params FROM analytics_events ORDER BY id");
    while (s.Step())
        rows.push_back(s.Text(0));
    s.Reset();
    return rows;
}

bool EventStore::RecordLobbyRequest(const std::string& path, const std::string& body, std::int64_t nowMs) {
    return mStore.Write([&](SqliteConnection& conn) {
        // Trimmed by its own ids, so a burst of lobby requests cannot push analytics rows out.
        return conn.Prepare("INSERT INTO lobby_requests (received_ms, path, body) VALUES (?1, ?2, ?3)")
                   .Bind(1, nowMs)
                   .Bind(2, path)
                   .Bind(3, body)
                   .Run() &&
               conn.Prepare("DELETE FROM lobby_requests WHERE id <= last_insert_rowid() - ?1")
                   .Bind(1, mHistoryRows)
                   .Run();
    });
}

std::int64_t EventStore::LobbyRequestCount() {
    auto conn = mStore.Read();
    if (!conn)
        return 0;
    auto& s = conn->Prepare("SELECT count(*) FROM lobby_requests");
    const std::int64_t count = s.Step() ? s.Int(0) : 0;
    // Step ran once and did not reach the end of the result, so the reset is what ends this read.
    s.Reset();
    return count;
}

std::vector<std::pair<std::string, std::string>> EventStore::ListLobbyRequests() {
    std::vector<std::pair<std::string, std::string>> rows;
    auto conn = mStore.Read();
    if (!conn)
        return rows;
    auto& s = conn->Prepare("SELECT path, body FROM lobby_requests ORDER BY id");
    while (s.Step())
        rows.emplace_back(s.Text(0), s.Text(1));
    s.Reset();
    return rows;
}

std::optional<std::string> EventStore::LobbyState() {
    auto conn = mStore.Read();
    if (!conn)
        return std::nullopt;
    auto& s = conn->Prepare("SELECT value FROM meta WHERE key = 'lobby_state'");
    std::optional<std::string> state;
    if (s.Step())
        state = s.Text(0);
    s.Reset();
    return state;
}

bool EventStore::SetLobbyState(const std::string& json) {
    return mStore.Write([&](SqliteConnection& conn) {
        // With the stored position deleted, NextLobbyAnswer falls back to position 0. Leaving it
        // would start a new script in the middle.
        return conn.Prepare("INSERT INTO meta (key, value) VALUES ('lobby_state', ?1)"
                            " ON CONFLICT (key) DO UPDATE SET value = excluded.value")
                   .Bind(1, json)
                   .Run() &&
               conn.Prepare("DELETE FROM meta WHERE key = 'lobby_post_index'").Run();
    });
}

// Choosing the answer and moving the position happen in one write callback, which is why a method
// that looks like a read goes through Write.
std::optional<std::string> EventStore::NextLobbyAnswer() {
    std::optional<std::string> answer;
    const bool ok = mStore.Write([&](SqliteConnection& conn) {
        auto& state = conn.Prepare("SELECT value FROM meta WHERE key = 'lobby_state'");
        std::optional<std::string> text;
        if (state.Step())
            text = state.Text(0);
        state.Reset();
        if (!text)
            return true;
        auto& index = conn.Prepare("SELECT value FROM meta WHERE key = 'lobby_post_index'");
        std::int64_t at = 0;
        if (index.Step())
            at = std::strtoll(index.Text(0).c_str(), nullptr, 10);
        index.Reset();
        const auto script = nlohmann::json::parse(*text, nullptr, false);
        if (!script.is_array() || script.empty()) {
            // Text that does not parse, is no array or is an empty array goes out exactly as
            // stored, and the position is left alone.
            answer = std::move(text);
            return true;
        }
        const auto last = static_cast<std::int64_t>(script.size()) - 1;
        // The stored position keeps growing while the index is capped at the last entry: with
        // three entries, positions 0, 1, 2 and 3 give entries 0, 1, 2 and 2. dump() gives JSON
        // text, so a string entry keeps its quotes.
        answer = script[static_cast<std::size_t>(std::min(at, last))].dump();
        return conn
            .Prepare("INSERT INTO meta (key, value) VALUES ('lobby_post_index', ?1)"
                     " ON CONFLICT (key) DO UPDATE SET value = excluded.value")
            .Bind(1, std::to_string(at + 1))
            .Run();
    });
    // An answer whose new position could not be stored is dropped, so the caller sees the same
    // nullopt as when nothing is seeded.
    return ok ? answer : std::nullopt;
}

std::optional<std::string> EventStore::LobbyAuthMessage() {
    auto conn = mStore.Read();
    if (!conn)
        return std::nullopt;
    auto& s = conn->Prepare("SELECT value FROM meta WHERE key = 'lobby_auth_message'");
    std::optional<std::string> message;
    if (s.Step())
        message = s.Text(0);
    s.Reset();
    return message;
}

bool EventStore::SetLobbyAuthMessage(const std::string& message) {
    return mStore.Write([&](SqliteConnection& conn) {
        return conn
            .Prepare("INSERT INTO meta (key, value) VALUES ('lobby_auth_message', ?1)"
                     " ON CONFLICT (key) DO UPDATE SET value = excluded.value")
            .Bind(1, message)
            .Run();
    });
}

} // namespace Server
