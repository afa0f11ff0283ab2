/*
 * Wraps one prepared statement: bind values, Step through the rows or Run to the end, then Reset
 * before the next use. If preparing failed, Step reports failure without calling SQLite. After an
 * error on a prepared statement, mFailed stays set until Reset.
 */
#include "server/SqliteStatement.h"

#include <sqlite3.h>

#include <cstdio>

namespace Server {

SqliteStatement::SqliteStatement(sqlite3* db, std::string_view sql) : mDb(db) {
    if (sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &mStmt, nullptr) !=
        SQLITE_OK) {
        std::fprintf(stderr, "mirelo-backend: cannot prepare statement: %s\n", sqlite3_errmsg(db));
        mStmt = nullptr;
    }
}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(mStmt); }

SqliteStatement& SqliteStatement::Bind(int index, std::int64_t value) {
    sqlite3_bind_int64(mStmt, index, value);
    return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, std::string_view value) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the caller's text may go away before Step.
    sqlite3_bind_text64(mStmt, index, value.data(), value.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    return *this;
}

SqliteStatement& SqliteStatement::BindNull(int index) {
    sqlite3_bind_null(mStmt, index);
    return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, const std::optional<std::int64_t>& value) {
    return value ? Bind(index, *value) : BindNull(index);
}

bool SqliteStatement::Step() {
    if (!mStmt) {
        mFailed = true;
        return false;
    }
    const int rc = sqlite3_step(mStmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc != SQLITE_DONE) {
        mFailed = true;
        std::fprintf(stderr, "mirelo-backend: statement failed: %s\n", sqlite3_errmsg(mDb));
    }
    return false;
}

bool SqliteStatement::Run() {
    // Rows that do come are dropped; a failed Step also ends the loop, so mFailed tells the two
    // endings apart.
    while (Step()) {}
    return !mFailed;
}

void SqliteStatement::Reset() {
    if (!mStmt)
        return;
    sqlite3_reset(mStmt);
    // sqlite3_reset keeps the bound values; without this a parameter left unbound would reuse the
    // last one.
    sqlite3_clear_bindings(mStmt);
    mFailed = false;
}

std::int64_t SqliteStatement::Int(int column) const { return sqlite3_column_int64(mStmt, column); }

std::string SqliteStatement::Text(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(mStmt, column));
    // The length is read after the text, since fetching the text may convert the value. NULL gives
    // an empty string.
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(mStmt, column))) : std::string();
}

bool SqliteStatement::IsNull(int column) const { return sqlite3_column_type(mStmt, column) == SQLITE_NULL; }

} // namespace Server
