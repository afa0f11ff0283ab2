#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace Server {

// One prepared statement. Values only ever enter SQL through Bind*, never through the text.
class SqliteStatement {
public:
    SqliteStatement(sqlite3* db, std::string_view sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    bool Ok() const { return mStmt != nullptr; }

    // Parameters count from 1, as SQLite's do.
    SqliteStatement& Bind(int index, std::int64_t value);
    SqliteStatement& Bind(int index, std::string_view value);
    SqliteStatement& BindNull(int index);
    SqliteStatement& Bind(int index, const std::optional<std::int64_t>& value);

    // True while a row is available; false when done. Errors end the walk and set Failed().
    bool Step();
    // Runs a statement that returns no rows; false on error.
    bool Run();
    void Reset();
    bool Failed() const { return mFailed; }

    std::int64_t Int(int column) const;
    std::string Text(int column) const;
    bool IsNull(int column) const;

private:
    sqlite3* mDb;
    sqlite3_stmt* mStmt = nullptr;
    bool mFailed = false;
};

} // namespace Server
