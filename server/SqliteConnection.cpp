#include "server/SqliteConnection.h"

#include <sqlite3.h>

#include <chrono>
#include <mutex>
#include <thread>

namespace Server {
namespace {

// SQLite's memory statistics take one process-wide lock around every allocation, which every
// handle's statements then queue on. Only takes effect before the library's first use.
void ConfigureLibrary() {
    static std::once_flag once;
    std::call_once(once, [] { sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0); });
}

std::int64_t SteadyMicros() {
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

int WalCommitted(void* context, sqlite3*, const char*, int pages) {
    (*static_cast<std::function<void(int)>*>(context))(pages);
    // Any other value would come back as an error from the statement that committed, though the
    // commit stands.
    return SQLITE_OK;
}

} // namespace

std::unique_ptr<SqliteConnection> SqliteConnection::Open(const std::string& path, std::string& error) {
    ConfigureLibrary();
    sqlite3* db = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK) {
        // A failed open can still leave a handle holding the message, so it is read before the
        // close.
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
    // Statements must be finalized first: sqlite3_close refuses a handle that still has some, and
    // members are destroyed only after this body.
    mCache.clear();
    sqlite3_close(mDb);
}

// Keyed by the literal's address: every call site passes a string literal, so the pointer is stable.
SqliteStatement& SqliteConnection::Prepare(const char* sql) {
    auto& slot = mCache[sql];
    if (!slot)
        slot = std::make_unique<SqliteStatement>(mDb, sql);
    // Ends a walk still open on this statement, so the same literal must not be prepared again
    // while its rows are being read.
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

void SqliteConnection::SetShortBusyTimeout(int ms) {
    mBusyLimitUs = static_cast<std::int64_t>(ms) * 1000;
    sqlite3_busy_handler(
        mDb,
        [](void* context, int attempt) -> int {
            auto& self = *static_cast<SqliteConnection*>(context);
            const std::int64_t now = SteadyMicros();
            // Attempt 0 starts a new wait. With ms = 3 the limit is 3000 microseconds; the first
            // call at or past it returns 0, and the statement fails busy.
            if (attempt == 0)
                self.mBusySinceUs = now;
            if (now - self.mBusySinceUs >= self.mBusyLimitUs)
                return 0;
            std::this_thread::sleep_for(std::chrono::microseconds(100));
            return 1;
        },
        this);
}

void SqliteConnection::OnWalCommit(std::function<void(int pages)> listener) {
    mWalListener = std::move(listener);
    // SQLite keeps one slot for the hook and its automatic checkpoint, so setting either replaces
    // the other.
    if (mWalListener)
        sqlite3_wal_hook(mDb, &WalCommitted, &mWalListener);
    else
        sqlite3_wal_autocheckpoint(mDb, 1000);
}

bool SqliteConnection::SyncFiles() {
    bool ok = true;
    for (const int op : {SQLITE_FCNTL_JOURNAL_POINTER, SQLITE_FCNTL_FILE_POINTER}) {
        sqlite3_file* file = nullptr;
        if (sqlite3_file_control(mDb, "main", op, &file) != SQLITE_OK || !file || !file->pMethods)
            continue; // no log opened yet on this handle
        // The sync stands before "&& ok" so that the second file is flushed even when the first
        // failed.
        ok = file->pMethods->xSync(file, SQLITE_SYNC_NORMAL) == SQLITE_OK && ok;
    }
    return ok;
}

} // namespace Server
