/*
 * Opens an existing database file on a connection of its own, runs SQLite's quick_check over it
 * and sorts the outcome into a health state. Failures of opening, preparing and stepping go
 * through IsDamage, which parts a broken file from one that merely cannot be reached.
 */
#include "server/StoreCheck.h"

#include <sqlite3.h>

#include <filesystem>

namespace Server {

namespace {

bool IsDamage(int code) {
    // Extended result codes keep the primary code in the low byte: SQLITE_CORRUPT_VTAB is 267, and
    // 267 & 0xff gives 11, SQLITE_CORRUPT.
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

} // namespace

StoreHealth StoreCheck::Inspect(const std::string& path, std::string& detail) {
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (ec || !std::filesystem::exists(status))
        return StoreHealth::Missing;
    if (std::filesystem::is_directory(status)) {
        detail = "a folder is in the database's place";
        return StoreHealth::Damaged;
    }
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    // `text` is a copy made before the close, as the buffer of sqlite3_errmsg belongs to the
    // connection. Closing a null handle does nothing.
    auto finish = [&](StoreHealth health, std::string text) {
        detail = std::move(text);
        sqlite3_close(db);
        return health;
    };
    if (rc != SQLITE_OK)
        return finish(IsDamage(rc) ? StoreHealth::Damaged : StoreHealth::Unreachable,
                      db ? sqlite3_errmsg(db) : "out of memory");
    sqlite3_stmt* check = nullptr;
    rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr);
    if (rc != SQLITE_OK)
        return finish(IsDamage(rc) ? StoreHealth::Damaged : StoreHealth::Unreachable, sqlite3_errmsg(db));
    std::string findings;
    while ((rc = sqlite3_step(check)) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
        const std::string line = text ? text : "";
        if (line != "ok")
            findings += findings.empty() ? line : "; " + line;
    }
    const int stepCode = rc;
    const std::string stepError = rc == SQLITE_DONE ? std::string() : sqlite3_errmsg(db);
    // sqlite3_close refuses a connection that still has statements, so this comes before the
    // `finish` calls below.
    sqlite3_finalize(check);
    if (stepCode != SQLITE_DONE)
        return finish(IsDamage(stepCode) ? StoreHealth::Damaged : StoreHealth::Unreachable, stepError);
    if (!findings.empty())
        return finish(StoreHealth::Damaged, findings);
    return finish(StoreHealth::Sound, "");
}

} // namespace Server
