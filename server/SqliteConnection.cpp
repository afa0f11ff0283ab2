#include "server/SqliteConnection.h"

#include <sqlite3.h>

#include <mutex>

namespace Server {
namespace {

// SQLite's memory statistics take one process-wide lock around every allocation, which every
// handle's statements then queue on. Only takes effect before the library's first use.
void ConfigureLibrary() {
    static std::once_flag once;
    std::call_once(once, [] { sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0); });
}

int WalCommitted(void* context, sqlite3*, const char*, int pages) {
    (*static_cast<std::function<void(int)>*>(context))(pages);
    return SQLITE_OK;
}

} // namespace

std::unique_ptr<SqliteConnection> SqliteConnection::Open(const std::string& path, std::string& error) {
    ConfigureLibrary();
    sqlite3* db = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK) {
        error = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        return nullptr;
    }
    std::unique_ptr<SqliteConnection> conn(new SqliteConnection(db));
    sqlite3_busy_timeout(db, 5000);
    if (!conn->ExecScript("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA foreign_keys=ON;"
                          " PRAGMA temp_store=MEMORY;",
                          error))
        return nullptr;
    return conn;
}

SqliteConnection::~SqliteConnection() {
    mCache.clear();
    sqlite3_close(mDb);
}

// Keyed by the literal's address: every call site passes a string literal, so the pointer is stable.
SqliteStatement& SqliteConnection::Prepare(const char* sql) {
    auto& slot = mCache[sql];
    if (!slot)
        slot = std::make_unique<SqliteStatement>(mDb, sql);
    slot->Reset();
    return *slot;
}

bool SqliteConnection::ExecScript(const char* sql, std::string& error) {
    char* message = nullptr;
    if (sqlite3_exec(mDb, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        error = message ? message : sqlite3_errmsg(mDb);
        sqlite3_free(message);
        return false;
    }
    return true;
}

std::int64_t SqliteConnection::Changes() const { return sqlite3_changes64(mDb); }

void SqliteConnection::SetBusyTimeout(int ms) { sqlite3_busy_timeout(mDb, ms); }

void SqliteConnection::OnWalCommit(std::function<void(int pages)> listener) {
    mWalListener = std::move(listener);
    if (mWalListener)
        sqlite3_wal_hook(mDb, &WalCommitted, &mWalListener);
    else
        sqlite3_wal_autocheckpoint(mDb, 1000);
}

} // namespace Server
