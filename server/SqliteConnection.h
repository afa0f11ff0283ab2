#pragma once

#include "server/SqliteStatement.h"

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

struct sqlite3;

namespace Server {

// One database handle with its cache of prepared statements; used by one thread at a time.
class SqliteConnection {
public:
    static std::unique_ptr<SqliteConnection> Open(const std::string& path, std::string& error);
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    // The statement for this SQL text, prepared once and reset for reuse.
    SqliteStatement& Prepare(const char* sql);
    // Fixed schema and pragma text only: never anything built from input.
    bool ExecScript(const char* sql, std::string& error);
    std::int64_t Changes() const;
    // How long a statement waits for another handle's lock before it fails busy (5 s when opened).
    void SetBusyTimeout(int ms);
    // The same with a retry every tenth of a millisecond instead of SQLite's sleeps of 1, 2, 5 and
    // 10 ms: for waits on readers that each take well under a millisecond.
    void SetShortBusyTimeout(int ms);
    // Called after each commit on this handle with the pages in the write-ahead log. Setting it
    // turns off the handle's own checkpoints after commits: whoever listens checkpoints instead.
    void OnWalCommit(std::function<void(int pages)> listener);
    // Flushes what this process wrote to the database file and its log to the disk, outside any
    // lock: a checkpoint's own syncs then have little left to wait for.
    bool SyncFiles();

private:
    explicit SqliteConnection(sqlite3* db) : mDb(db) {}

    sqlite3* mDb;
    std::function<void(int)> mWalListener;
    std::int64_t mBusyLimitUs = 0;
    std::int64_t mBusySinceUs = 0;
    std::unordered_map<const char*, std::unique_ptr<SqliteStatement>> mCache;
};

} // namespace Server
