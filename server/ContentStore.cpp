/*
 * Keeps title data, publisher data and news in three SQLite tables. Reads take a connection from
 * mStore.Read and give an empty result if there is none, so callers cannot tell that case from an
 * empty table. Changes run as a callback inside mStore.Write and pass its success flag back.
 */
#include "server/ContentStore.h"

#include "server/Store.h"
#include "server/StoreRows.h"

namespace Server {

// IF NOT EXISTS makes the script repeatable, but it leaves existing tables as they are, so a
// column added here does not reach a database that already has the table. The primary keys are
// what the ON CONFLICT clauses below rely on.
const char* const ContentStore::kSchema = R"SQL(
CREATE TABLE IF NOT EXISTS title_data (key TEXT PRIMARY KEY, value TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS publisher_data (key TEXT PRIMARY KEY, value TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS news (
  news_id TEXT PRIMARY KEY, title TEXT NOT NULL, body TEXT NOT NULL, timestamp_ms INTEGER NOT NULL);
)SQL";

// Reads the whole table and filters in memory. An empty key list selects all rows, and requested
// keys without a row are simply absent from the map.
std::map<std::string, std::string> ContentStore::ReadTextMap(const char* sql, const std::vector<std::string>& keys) {
    std::map<std::string, std::string> data;
    auto conn = mStore.Read();
    if (!conn)
        return data;
    auto& s = conn->Prepare(sql);
    while (s.Step()) {
        std::string key = s.Text(0);
        if (keys.empty() || StoreRows::Contains(keys, key))
            data.emplace(std::move(key), s.Text(1));
    }
    // The statement is held by reference and is not destroyed on return, so it is reset
    // explicitly.
    s.Reset();
    return data;
}

std::map<std::string, std::string> ContentStore::GetTitleData(const std::vector<std::string>& keys) {
    return ReadTextMap("SELECT key, value FROM title_data", keys);
}

bool ContentStore::SetTitleData(const std::map<std::string, std::string>& data) {
    // All pairs go through one Write call, and the loop stops with false at the first row that
    // fails. Existing keys are overwritten, and keys not in the map are left alone.
    return mStore.Write([&](SqliteConnection& conn) {
        for (const auto& [key, value] : data) {
            if (!conn.Prepare("INSERT INTO title_data (key, value) VALUES (?1, ?2)"
                              " ON CONFLICT (key) DO UPDATE SET value = excluded.value")
                     .Bind(1, key)
                     .Bind(2, value)
                     .Run())
                return false;
        }
        return true;
    });
}

std::map<std::string, std::string> ContentStore::GetPublisherData(const std::vector<std::string>& keys) {
    return ReadTextMap("SELECT key, value FROM publisher_data", keys);
}

bool ContentStore::SetPublisherData(const std::string& key, const std::string& value) {
    return mStore.Write([&](SqliteConnection& conn) {
        return conn
            .Prepare("INSERT INTO publisher_data (key, value) VALUES (?1, ?2)"
                     " ON CONFLICT (key) DO UPDATE SET value = excluded.value")
            .Bind(1, key)
            .Bind(2, value)
            .Run();
    });
}

std::vector<NewsRow> ContentStore::ListNews(std::int64_t count) {
    std::vector<NewsRow> rows;
    auto conn = mStore.Read();
    if (!conn)
        return rows;
    // Newest first, with news_id settling equal timestamps so the order and the cut at the limit
    // stay the same between calls.
    auto& s = conn->Prepare(
        "SELECT news_id, title, body, timestamp_ms FROM news ORDER BY timestamp_ms DESC, news_id LIMIT ?1");
    s.Bind(1, count);
    while (s.Step())
        rows.push_back({s.Text(0), s.Text(1), s.Text(2), s.Int(3)});
    s.Reset();
    return rows;
}

// Inserts an item or, when the news_id already exists, replaces its title, body and timestamp, so
// an edited item does not appear twice.
bool ContentStore::PutNews(const NewsRow& news) {
    return mStore.Write([&](SqliteConnection& conn) {
        return conn
            .Prepare("INSERT INTO news (news_id, title, body, timestamp_ms) VALUES (?1, ?2, ?3, ?4)"
                     " ON CONFLICT (news_id) DO UPDATE SET title = excluded.title, body = excluded.body,"
                     " timestamp_ms = excluded.timestamp_ms")
            .Bind(1, news.newsId)
            .Bind(2, news.title)
            .Bind(3, news.body)
            .Bind(4, news.timestampMs)
            .Run();
    });
}

} // namespace Server
