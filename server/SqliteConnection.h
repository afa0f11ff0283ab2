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
    // Called after each commit on this handle with the pages in the write-ahead log. Setting it
    // turns off the handle's own checkpoints after commits: whoever listens checkpoints instead.
    void OnWalCommit(std::function<void(int pages)> listener);

private:
    explicit SqliteConnection(sqlite3* db) : mDb(db) {}

    sqlite3* mDb;
    std::function<void(int)> mWalListener;
    std::unordered_map<const char*, std::unique_ptr<SqliteStatement>> mCache;
};

} // namespace Server
