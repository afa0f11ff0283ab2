#pragma once

#include "server/SqliteStatement.h"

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

private:
    explicit SqliteConnection(sqlite3* db) : mDb(db) {}

    sqlite3* mDb;
    std::unordered_map<const char*, std::unique_ptr<SqliteStatement>> mCache;
};

} // namespace Server
