#include "server/Store.h"

#include "server/RandomToken.h"
#include "server/Sha256.h"

#include <algorithm>
#include <cstdio>

namespace Server {
namespace {

constexpr const char* kSchema = R"SQL(
CREATE TABLE IF NOT EXISTS meta (key TEXT PRIMARY KEY, value TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS accounts (
  id INTEGER PRIMARY KEY,
  playfab_id TEXT NOT NULL UNIQUE,
  title_player_id TEXT NOT NULL UNIQUE,
  created_ms INTEGER NOT NULL,
  first_login_ms INTEGER,
  last_login_ms INTEGER,
  display_name TEXT NOT NULL DEFAULT '',
  contact_email TEXT NOT NULL DEFAULT '',
  push_token TEXT NOT NULL DEFAULT '',
  push_updated_ms INTEGER);
CREATE TABLE IF NOT EXISTS identities (
  kind TEXT NOT NULL,
  value_hash TEXT NOT NULL,
  account_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
  last_used_ms INTEGER NOT NULL,
  PRIMARY KEY (kind, value_hash));
CREATE INDEX IF NOT EXISTS identities_account ON identities(account_id, kind);
CREATE TABLE IF NOT EXISTS sessions (
  ticket_hash TEXT PRIMARY KEY,
  entity_hash TEXT NOT NULL UNIQUE,
  account_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
  expires_ms INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS sessions_account ON sessions(account_id);
CREATE TABLE IF NOT EXISTS data_versions (
  account_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
  scope INTEGER NOT NULL,
  version INTEGER NOT NULL,
  PRIMARY KEY (account_id, scope));
CREATE TABLE IF NOT EXISTS user_data (
  account_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
  scope INTEGER NOT NULL,
  key TEXT NOT NULL,
  value TEXT NOT NULL,
  permission TEXT NOT NULL,
  version INTEGER NOT NULL,
  updated_ms INTEGER NOT NULL,
  PRIMARY KEY (account_id, scope, key));
CREATE TABLE IF NOT EXISTS title_data (key TEXT PRIMARY KEY, value TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS publisher_data (key TEXT PRIMARY KEY, value TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS news (
  news_id TEXT PRIMARY KEY, title TEXT NOT NULL, body TEXT NOT NULL, timestamp_ms INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS inventory (
  instance_id TEXT PRIMARY KEY,
  account_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
  item_id TEXT NOT NULL,
  item_class TEXT NOT NULL DEFAULT '',
  catalog_version TEXT NOT NULL DEFAULT '',
  display_name TEXT NOT NULL DEFAULT '',
  custom_data TEXT NOT NULL DEFAULT '{}',
  remaining_uses INTEGER,
  purchase_ms INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS inventory_account ON inventory(account_id);
CREATE TABLE IF NOT EXISTS catalog_items (
  catalog_version TEXT NOT NULL, item_id TEXT NOT NULL, item TEXT NOT NULL,
  PRIMARY KEY (catalog_version, item_id));
CREATE TABLE IF NOT EXISTS coupons (
  code TEXT PRIMARY KEY,
  catalog_version TEXT NOT NULL,
  item_ids TEXT NOT NULL,
  redeemed_by INTEGER,
  redeemed_ms INTEGER);
CREATE TABLE IF NOT EXISTS statistics (
  account_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
  name TEXT NOT NULL, value INTEGER NOT NULL, version INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY (account_id, name));
CREATE TABLE IF NOT EXISTS segments (id TEXT PRIMARY KEY, name TEXT NOT NULL, rule TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS segment_members (
  segment_id TEXT NOT NULL REFERENCES segments(id) ON DELETE CASCADE,
  account_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
  PRIMARY KEY (segment_id, account_id));
CREATE TABLE IF NOT EXISTS other_titles (
  account_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
  title_id TEXT NOT NULL,
  PRIMARY KEY (account_id, title_id));
CREATE TABLE IF NOT EXISTS analytics_events (
  id INTEGER PRIMARY KEY, received_ms INTEGER NOT NULL, params TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS lobby_requests (
  id INTEGER PRIMARY KEY, received_ms INTEGER NOT NULL, path TEXT NOT NULL, body TEXT NOT NULL);
)SQL";

bool Contains(const std::vector<std::string>& keys, const std::string& key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

std::optional<std::int64_t> OptionalInt(const SqliteStatement& s, int column) {
    if (s.IsNull(column))
        return std::nullopt;
    return s.Int(column);
}

AccountRow ReadAccount(const SqliteStatement& s) {
    AccountRow a;
    a.id = s.Int(0);
    a.playFabId = s.Text(1);
    a.titlePlayerId = s.Text(2);
    a.createdMs = s.Int(3);
    a.firstLoginMs = OptionalInt(s, 4);
    a.lastLoginMs = OptionalInt(s, 5);
    a.displayName = s.Text(6);
    a.contactEmail = s.Text(7);
    return a;
}

ItemRow ReadItem(const SqliteStatement& s) {
    ItemRow item;
    item.instanceId = s.Text(0);
    item.itemId = s.Text(1);
    item.itemClass = s.Text(2);
    item.catalogVersion = s.Text(3);
    item.displayName = s.Text(4);
    item.customDataJson = s.Text(5);
    item.remainingUses = OptionalInt(s, 6);
    item.purchaseMs = s.Int(7);
    return item;
}

bool InsertItem(SqliteConnection& conn, std::int64_t accountId, ItemRow& item) {
    if (item.instanceId.empty())
        item.instanceId = RandomToken::UpperHex(8);
    if (item.customDataJson.empty())
        item.customDataJson = "{}";
    return conn
        .Prepare("INSERT INTO inventory (instance_id, account_id, item_id, item_class, catalog_version, display_name,"
                 " custom_data, remaining_uses, purchase_ms) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)")
        .Bind(1, item.instanceId)
        .Bind(2, accountId)
        .Bind(3, item.itemId)
        .Bind(4, item.itemClass)
        .Bind(5, item.catalogVersion)
        .Bind(6, item.displayName)
        .Bind(7, item.customDataJson)
        .Bind(8, item.remainingUses)
        .Bind(9, item.purchaseMs)
        .Run();
}

} // namespace

bool Store::Write(const std::function<bool(SqliteConnection&)>& job) {
    PendingWrite mine;
    mine.job = &job;
    std::unique_lock lock(mWriteMutex);
    mPending.push_back(&mine);
    mWriteDone.wait(lock, [&] { return mine.done || !mLeaderActive; });
    if (mine.done)
        return mine.ok;

    // This thread leads: it commits everything queued until its own job is in, then hands over.
    mLeaderActive = true;
    auto conn = mPool.Acquire();
    while (!mine.done) {
        std::vector<PendingWrite*> batch;
        batch.swap(mPending);
        lock.unlock();
        RunBatch(conn ? &*conn : nullptr, batch);
        lock.lock();
        for (auto* write : batch)
            write->done = true;
    }
    mLeaderActive = false;
    mWriteDone.notify_all();
    return mine.ok;
}

void Store::RunBatch(SqliteConnection* conn, const std::vector<PendingWrite*>& batch) {
    if (!conn || !conn->Prepare("BEGIN IMMEDIATE").Run())
        return;
    for (auto* write : batch) {
        conn->Prepare("SAVEPOINT job").Run();
        bool ok = false;
        try {
            ok = (*write->job)(*conn);
        } catch (...) {
            ok = false;
        }
        if (!ok)
            conn->Prepare("ROLLBACK TO job").Run();
        conn->Prepare("RELEASE job").Run();
        write->ok = ok;
    }
    if (!conn->Prepare("COMMIT").Run()) {
        conn->Prepare("ROLLBACK").Run();
        for (auto* write : batch)
            write->ok = false;
    }
}

std::unique_ptr<Store> Store::Open(const std::string& path, std::string& error) {
    std::unique_ptr<Store> store(new Store(path));
    auto conn = store->mPool.Acquire();
    if (!conn) {
        error = "cannot open database " + path;
        return nullptr;
    }
    if (!conn->ExecScript(kSchema, error))
        return nullptr;
    // Two processes opening a new file at once agree on the first key written.
    if (!conn->Prepare("INSERT OR IGNORE INTO meta (key, value) VALUES ('identity_key', ?1)")
             .Bind(1, RandomToken::Hex(32))
             .Run()) {
        error = "cannot write the database's identity key";
        return nullptr;
    }
    auto& read = conn->Prepare("SELECT value FROM meta WHERE key = 'identity_key'");
    if (read.Step())
        store->mIdentityKey = read.Text(0);
    read.Reset();
    if (store->mIdentityKey.empty()) {
        error = "the database has no identity key";
        return nullptr;
    }
    return store;
}

std::string Store::IdentityHash(std::string_view kind, const std::string& value) const {
    std::string material(kind);
    material += ':';
    material += value;
    return Sha256::HexHmac(mIdentityKey, material);
}

std::optional<std::int64_t> Store::FindAccountByIdentity(const std::string& kind, const std::string& hash) {
    auto conn = mPool.Acquire();
    if (!conn)
        return std::nullopt;
    auto& s = conn->Prepare("SELECT account_id FROM identities WHERE kind = ?1 AND value_hash = ?2");
    s.Bind(1, kind).Bind(2, hash);
    std::optional<std::int64_t> id;
    if (s.Step())
        id = s.Int(0);
    s.Reset();
    return id;
}

std::optional<std::int64_t> Store::FindAccountByPlayFabId(const std::string& playFabId) {
    auto conn = mPool.Acquire();
    if (!conn)
        return std::nullopt;
    auto& s = conn->Prepare("SELECT id FROM accounts WHERE playfab_id = ?1");
    s.Bind(1, playFabId);
    std::optional<std::int64_t> id;
    if (s.Step())
        id = s.Int(0);
    s.Reset();
    return id;
}

std::optional<AccountRow> Store::GetAccount(std::int64_t accountId) {
    auto conn = mPool.Acquire();
    if (!conn)
        return std::nullopt;
    auto& s =
        conn->Prepare("SELECT id, playfab_id, title_player_id, created_ms, first_login_ms, last_login_ms, display_name,"
                      " contact_email FROM accounts WHERE id = ?1");
    s.Bind(1, accountId);
    std::optional<AccountRow> row;
    if (s.Step())
        row = ReadAccount(s);
    s.Reset();
    return row;
}

std::optional<AccountRow> Store::CreateAccount(const std::string& kind, const std::string& hash, std::int64_t nowMs) {
    AccountRow row;
    row.playFabId = RandomToken::UpperHex(8);
    row.titlePlayerId = RandomToken::UpperHex(8);
    row.createdMs = nowMs;
    const bool ok = Write([&](SqliteConnection& conn) {
        if (!conn.Prepare("INSERT INTO accounts (playfab_id, title_player_id, created_ms) VALUES (?1, ?2, ?3)")
                 .Bind(1, row.playFabId)
                 .Bind(2, row.titlePlayerId)
                 .Bind(3, nowMs)
                 .Run())
            return false;
        auto& id = conn.Prepare("SELECT last_insert_rowid()");
        if (!id.Step())
            return false;
        row.id = id.Int(0);
        id.Reset();
        return kind.empty() ||
               conn.Prepare(
                       "INSERT INTO identities (kind, value_hash, account_id, last_used_ms) VALUES (?1, ?2, ?3, ?4)")
                   .Bind(1, kind)
                   .Bind(2, hash)
                   .Bind(3, row.id)
                   .Bind(4, nowMs)
                   .Run();
    });
    if (!ok)
        return std::nullopt;
    return row;
}

std::optional<std::int64_t> Store::RecordLogin(std::int64_t accountId, const std::string& kind, const std::string& hash,
                                               std::int64_t nowMs) {
    std::optional<std::int64_t> previous;
    Write([&](SqliteConnection& conn) {
        auto& read = conn.Prepare("SELECT last_login_ms FROM accounts WHERE id = ?1");
        read.Bind(1, accountId);
        if (read.Step())
            previous = OptionalInt(read, 0);
        read.Reset();
        return conn.Prepare("UPDATE accounts SET last_login_ms = ?2, first_login_ms = COALESCE(first_login_ms, ?2)"
                            " WHERE id = ?1")
                   .Bind(1, accountId)
                   .Bind(2, nowMs)
                   .Run() &&
               conn.Prepare("UPDATE identities SET last_used_ms = ?3 WHERE kind = ?1 AND value_hash = ?2")
                   .Bind(1, kind)
                   .Bind(2, hash)
                   .Bind(3, nowMs)
                   .Run();
    });
    return previous;
}

std::vector<IdentityRow> Store::ListIdentities(std::int64_t accountId) {
    std::vector<IdentityRow> rows;
    auto conn = mPool.Acquire();
    if (!conn)
        return rows;
    auto& s = conn->Prepare(
        "SELECT kind, value_hash, last_used_ms FROM identities WHERE account_id = ?1 ORDER BY last_used_ms DESC");
    s.Bind(1, accountId);
    while (s.Step())
        rows.push_back({s.Text(0), s.Text(1), s.Int(2)});
    s.Reset();
    return rows;
}

LinkOutcome Store::LinkIdentity(std::int64_t accountId, const std::string& kind, const std::string& hash, bool force,
                                bool onePerAccount, std::int64_t nowMs) {
    LinkOutcome outcome = LinkOutcome::ClaimedByOther;
    const bool ok = Write([&](SqliteConnection& conn) {
        auto& owner = conn.Prepare("SELECT account_id FROM identities WHERE kind = ?1 AND value_hash = ?2");
        owner.Bind(1, kind).Bind(2, hash);
        std::optional<std::int64_t> ownerId;
        if (owner.Step())
            ownerId = owner.Int(0);
        owner.Reset();
        if (ownerId == accountId) {
            outcome = LinkOutcome::AlreadyOnThisAccount;
            return true;
        }
        if (onePerAccount) {
            auto& has = conn.Prepare("SELECT 1 FROM identities WHERE account_id = ?1 AND kind = ?2");
            has.Bind(1, accountId).Bind(2, kind);
            const bool taken = has.Step();
            has.Reset();
            if (taken) {
                outcome = LinkOutcome::AccountHasOtherOfKind;
                return true;
            }
        }
        if (ownerId && !force) {
            outcome = LinkOutcome::ClaimedByOther;
            return true;
        }
        outcome = ownerId ? LinkOutcome::Moved : LinkOutcome::Linked;
        if (ownerId)
            return conn
                .Prepare("UPDATE identities SET account_id = ?3, last_used_ms = ?4 WHERE kind = ?1 AND value_hash = ?2")
                .Bind(1, kind)
                .Bind(2, hash)
                .Bind(3, accountId)
                .Bind(4, nowMs)
                .Run();
        return conn
            .Prepare("INSERT INTO identities (kind, value_hash, account_id, last_used_ms) VALUES (?1, ?2, ?3, ?4)")
            .Bind(1, kind)
            .Bind(2, hash)
            .Bind(3, accountId)
            .Bind(4, nowMs)
            .Run();
    });
    return ok ? outcome : LinkOutcome::ClaimedByOther;
}

bool Store::UnlinkIdentity(std::int64_t accountId, const std::string& kind, const std::string& hash) {
    bool removed = false;
    const bool ok = Write([&](SqliteConnection& conn) {
        const bool ran = conn.Prepare("DELETE FROM identities WHERE account_id = ?1 AND kind = ?2 AND value_hash = ?3")
                             .Bind(1, accountId)
                             .Bind(2, kind)
                             .Bind(3, hash)
                             .Run();
        removed = conn.Changes() > 0;
        return ran;
    });
    return ok && removed;
}

bool Store::DeleteAccount(std::int64_t accountId) {
    bool removed = false;
    const bool ok = Write([&](SqliteConnection& conn) {
        // Coupons stay spent; only the link to the deleted player goes.
        if (!conn.Prepare("UPDATE coupons SET redeemed_by = NULL WHERE redeemed_by = ?1").Bind(1, accountId).Run())
            return false;
        const bool ran = conn.Prepare("DELETE FROM accounts WHERE id = ?1").Bind(1, accountId).Run();
        removed = conn.Changes() > 0;
        return ran;
    });
    return ok && removed;
}

bool Store::SetDisplayName(std::int64_t accountId, const std::string& name) {
    return Write([&](SqliteConnection& conn) {
        return conn.Prepare("UPDATE accounts SET display_name = ?2 WHERE id = ?1")
            .Bind(1, accountId)
            .Bind(2, name)
            .Run();
    });
}

bool Store::SetContactEmail(std::int64_t accountId, const std::string& email) {
    return Write([&](SqliteConnection& conn) {
        return conn.Prepare("UPDATE accounts SET contact_email = ?2 WHERE id = ?1")
            .Bind(1, accountId)
            .Bind(2, email)
            .Run();
    });
}

bool Store::SetPushToken(std::int64_t accountId, const std::string& token, std::int64_t nowMs) {
    return Write([&](SqliteConnection& conn) {
        return conn.Prepare("UPDATE accounts SET push_token = ?2, push_updated_ms = ?3 WHERE id = ?1")
            .Bind(1, accountId)
            .Bind(2, token)
            .Bind(3, nowMs)
            .Run();
    });
}

std::vector<std::string> Store::OtherTitles(std::int64_t accountId) {
    std::vector<std::string> titles;
    auto conn = mPool.Acquire();
    if (!conn)
        return titles;
    auto& s = conn->Prepare("SELECT title_id FROM other_titles WHERE account_id = ?1");
    s.Bind(1, accountId);
    while (s.Step())
        titles.push_back(s.Text(0));
    s.Reset();
    return titles;
}

bool Store::AddOtherTitle(std::int64_t accountId, const std::string& titleId) {
    return Write([&](SqliteConnection& conn) {
        return conn.Prepare("INSERT OR IGNORE INTO other_titles (account_id, title_id) VALUES (?1, ?2)")
            .Bind(1, accountId)
            .Bind(2, titleId)
            .Run();
    });
}

bool Store::CreateSession(std::int64_t accountId, const std::string& ticketHash, const std::string& entityHash,
                          std::int64_t expiresMs) {
    return Write([&](SqliteConnection& conn) {
        return conn
            .Prepare("INSERT INTO sessions (ticket_hash, entity_hash, account_id, expires_ms) VALUES (?1, ?2, ?3, ?4)")
            .Bind(1, ticketHash)
            .Bind(2, entityHash)
            .Bind(3, accountId)
            .Bind(4, expiresMs)
            .Run();
    });
}

std::optional<SessionRow> Store::FindSessionByTicket(const std::string& ticketHash) {
    auto conn = mPool.Acquire();
    if (!conn)
        return std::nullopt;
    auto& s = conn->Prepare("SELECT account_id, expires_ms FROM sessions WHERE ticket_hash = ?1");
    s.Bind(1, ticketHash);
    std::optional<SessionRow> row;
    if (s.Step())
        row = SessionRow{s.Int(0), s.Int(1)};
    s.Reset();
    return row;
}

std::optional<SessionRow> Store::FindSessionByEntityToken(const std::string& entityHash) {
    auto conn = mPool.Acquire();
    if (!conn)
        return std::nullopt;
    auto& s = conn->Prepare("SELECT account_id, expires_ms FROM sessions WHERE entity_hash = ?1");
    s.Bind(1, entityHash);
    std::optional<SessionRow> row;
    if (s.Step())
        row = SessionRow{s.Int(0), s.Int(1)};
    s.Reset();
    return row;
}

bool Store::ExpireSession(const std::string& ticketHash) {
    return Write([&](SqliteConnection& conn) {
        return conn.Prepare("UPDATE sessions SET expires_ms = 0 WHERE ticket_hash = ?1").Bind(1, ticketHash).Run();
    });
}

bool Store::PurgeExpiredSessions(std::int64_t nowMs) {
    return Write([&](SqliteConnection& conn) {
        return conn.Prepare("DELETE FROM sessions WHERE expires_ms < ?1").Bind(1, nowMs).Run();
    });
}

DataSnapshot Store::GetData(std::int64_t accountId, DataScope scope, const std::vector<std::string>& keys) {
    DataSnapshot snap;
    auto conn = mPool.Acquire();
    if (!conn)
        return snap;
    auto& v = conn->Prepare("SELECT version FROM data_versions WHERE account_id = ?1 AND scope = ?2");
    v.Bind(1, accountId).Bind(2, static_cast<std::int64_t>(scope));
    if (v.Step())
        snap.version = v.Int(0);
    v.Reset();
    auto& s = conn->Prepare(
        "SELECT key, value, permission, updated_ms, version FROM user_data WHERE account_id = ?1 AND scope = ?2");
    s.Bind(1, accountId).Bind(2, static_cast<std::int64_t>(scope));
    while (s.Step()) {
        std::string key = s.Text(0);
        if (!keys.empty() && !Contains(keys, key))
            continue;
        snap.records.emplace(std::move(key), DataRecord{s.Text(1), s.Text(2), s.Int(3), s.Int(4)});
    }
    s.Reset();
    return snap;
}

std::int64_t Store::DataVersion(std::int64_t accountId, DataScope scope) {
    auto conn = mPool.Acquire();
    if (!conn)
        return 0;
    auto& v = conn->Prepare("SELECT version FROM data_versions WHERE account_id = ?1 AND scope = ?2");
    v.Bind(1, accountId).Bind(2, static_cast<std::int64_t>(scope));
    const std::int64_t version = v.Step() ? v.Int(0) : 0;
    v.Reset();
    return version;
}

std::optional<std::int64_t> Store::UpdateData(std::int64_t accountId, DataScope scope,
                                              const std::map<std::string, std::string>& set,
                                              const std::vector<std::string>& remove, const std::string& permission,
                                              std::int64_t nowMs) {
    const auto scopeValue = static_cast<std::int64_t>(scope);
    std::int64_t version = 0;
    const bool ok = Write([&](SqliteConnection& conn) {
        if (!conn.Prepare("INSERT INTO data_versions (account_id, scope, version) VALUES (?1, ?2, 1)"
                          " ON CONFLICT (account_id, scope) DO UPDATE SET version = version + 1")
                 .Bind(1, accountId)
                 .Bind(2, scopeValue)
                 .Run())
            return false;
        auto& v = conn.Prepare("SELECT version FROM data_versions WHERE account_id = ?1 AND scope = ?2");
        v.Bind(1, accountId).Bind(2, scopeValue);
        if (!v.Step())
            return false;
        version = v.Int(0);
        v.Reset();
        for (const auto& [key, value] : set) {
            if (!conn.Prepare("INSERT INTO user_data (account_id, scope, key, value, permission, version, updated_ms)"
                              " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7) ON CONFLICT (account_id, scope, key) DO UPDATE SET"
                              " value = excluded.value, permission = excluded.permission, version = excluded.version,"
                              " updated_ms = excluded.updated_ms")
                     .Bind(1, accountId)
                     .Bind(2, scopeValue)
                     .Bind(3, key)
                     .Bind(4, value)
                     .Bind(5, permission)
                     .Bind(6, version)
                     .Bind(7, nowMs)
                     .Run())
                return false;
        }
        for (const auto& key : remove) {
            if (!conn.Prepare("DELETE FROM user_data WHERE account_id = ?1 AND scope = ?2 AND key = ?3")
                     .Bind(1, accountId)
                     .Bind(2, scopeValue)
                     .Bind(3, key)
                     .Run())
                return false;
        }
        return true;
    });
    if (!ok)
        return std::nullopt;
    return version;
}

std::map<std::string, std::string> Store::ReadTextMap(const char* sql, const std::vector<std::string>& keys) {
    std::map<std::string, std::string> data;
    auto conn = mPool.Acquire();
    if (!conn)
        return data;
    auto& s = conn->Prepare(sql);
    while (s.Step()) {
        std::string key = s.Text(0);
        if (keys.empty() || Contains(keys, key))
            data.emplace(std::move(key), s.Text(1));
    }
    s.Reset();
    return data;
}

std::map<std::string, std::string> Store::GetTitleData(const std::vector<std::string>& keys) {
    return ReadTextMap("SELECT key, value FROM title_data", keys);
}

bool Store::SetTitleData(const std::map<std::string, std::string>& data) {
    return Write([&](SqliteConnection& conn) {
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

std::map<std::string, std::string> Store::GetPublisherData(const std::vector<std::string>& keys) {
    return ReadTextMap("SELECT key, value FROM publisher_data", keys);
}

bool Store::SetPublisherData(const std::string& key, const std::string& value) {
    return Write([&](SqliteConnection& conn) {
        return conn
            .Prepare("INSERT INTO publisher_data (key, value) VALUES (?1, ?2)"
                     " ON CONFLICT (key) DO UPDATE SET value = excluded.value")
            .Bind(1, key)
            .Bind(2, value)
            .Run();
    });
}

std::vector<NewsRow> Store::ListNews(std::int64_t count) {
    std::vector<NewsRow> rows;
    auto conn = mPool.Acquire();
    if (!conn)
        return rows;
    auto& s = conn->Prepare(
        "SELECT news_id, title, body, timestamp_ms FROM news ORDER BY timestamp_ms DESC, news_id LIMIT ?1");
    s.Bind(1, count);
    while (s.Step())
        rows.push_back({s.Text(0), s.Text(1), s.Text(2), s.Int(3)});
    s.Reset();
    return rows;
}

bool Store::PutNews(const NewsRow& news) {
    return Write([&](SqliteConnection& conn) {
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

std::vector<ItemRow> Store::ListInventory(std::int64_t accountId) {
    std::vector<ItemRow> rows;
    auto conn = mPool.Acquire();
    if (!conn)
        return rows;
    auto& s = conn->Prepare(
        "SELECT instance_id, item_id, item_class, catalog_version, display_name, custom_data, remaining_uses,"
        " purchase_ms FROM inventory WHERE account_id = ?1 ORDER BY purchase_ms, rowid");
    s.Bind(1, accountId);
    while (s.Step())
        rows.push_back(ReadItem(s));
    s.Reset();
    return rows;
}

std::optional<ItemRow> Store::GrantItem(std::int64_t accountId, const ItemRow& item) {
    ItemRow row = item;
    if (!Write([&](SqliteConnection& conn) { return InsertItem(conn, accountId, row); }))
        return std::nullopt;
    return row;
}

ConsumeResult Store::ConsumeItem(std::int64_t accountId, const std::string& instanceId, std::int64_t count) {
    ConsumeResult result;
    const bool ok = Write([&](SqliteConnection& conn) {
        auto& s = conn.Prepare("SELECT remaining_uses FROM inventory WHERE account_id = ?1 AND instance_id = ?2");
        s.Bind(1, accountId).Bind(2, instanceId);
        if (!s.Step())
            return !s.Failed();
        const std::optional<std::int64_t> uses = OptionalInt(s, 0);
        s.Reset();
        result.instanceId = instanceId;
        if (!uses || *uses < count) {
            result.outcome = ConsumeOutcome::NoRemainingUses;
            return true;
        }
        result.remainingUses = *uses - count;
        result.outcome = ConsumeOutcome::Consumed;
        if (result.remainingUses == 0)
            return conn.Prepare("DELETE FROM inventory WHERE instance_id = ?1").Bind(1, instanceId).Run();
        return conn.Prepare("UPDATE inventory SET remaining_uses = ?2 WHERE instance_id = ?1")
            .Bind(1, instanceId)
            .Bind(2, result.remainingUses)
            .Run();
    });
    if (!ok)
        result.outcome = ConsumeOutcome::NotFound;
    return result;
}

bool Store::PutCatalogItem(const std::string& catalogVersion, const nlohmann::json& item) {
    return Write([&](SqliteConnection& conn) {
        return conn
            .Prepare("INSERT INTO catalog_items (catalog_version, item_id, item) VALUES (?1, ?2, ?3)"
                     " ON CONFLICT (catalog_version, item_id) DO UPDATE SET item = excluded.item")
            .Bind(1, catalogVersion)
            .Bind(2, item.value("ItemId", std::string()))
            .Bind(3, item.dump())
            .Run();
    });
}

std::vector<nlohmann::json> Store::ListCatalog(const std::string& catalogVersion) {
    std::vector<nlohmann::json> items;
    auto conn = mPool.Acquire();
    if (!conn)
        return items;
    auto& s = conn->Prepare("SELECT item FROM catalog_items WHERE catalog_version = ?1 ORDER BY item_id");
    s.Bind(1, catalogVersion);
    while (s.Step()) {
        auto item = nlohmann::json::parse(s.Text(0), nullptr, false);
        if (item.is_object())
            items.push_back(std::move(item));
    }
    s.Reset();
    return items;
}

bool Store::PutCoupon(const std::string& code, const std::string& catalogVersion,
                      const std::vector<std::string>& itemIds) {
    return Write([&](SqliteConnection& conn) {
        return conn
            .Prepare("INSERT INTO coupons (code, catalog_version, item_ids) VALUES (?1, ?2, ?3)"
                     " ON CONFLICT (code) DO UPDATE SET catalog_version = excluded.catalog_version,"
                     " item_ids = excluded.item_ids")
            .Bind(1, code)
            .Bind(2, catalogVersion)
            .Bind(3, nlohmann::json(itemIds).dump())
            .Run();
    });
}

CouponOutcome Store::RedeemCoupon(std::int64_t accountId, const std::string& code, const std::string& catalogVersion,
                                  std::int64_t nowMs, std::vector<ItemRow>& granted) {
    CouponOutcome outcome = CouponOutcome::NotFound;
    const bool ok = Write([&](SqliteConnection& conn) {
        auto& s = conn.Prepare("SELECT item_ids, redeemed_ms FROM coupons WHERE code = ?1 AND catalog_version = ?2");
        s.Bind(1, code).Bind(2, catalogVersion);
        if (!s.Step())
            return !s.Failed();
        const std::string itemIdsText = s.Text(0);
        const bool used = !s.IsNull(1);
        s.Reset();
        if (used) {
            outcome = CouponOutcome::AlreadyRedeemed;
            return true;
        }
        const auto itemIds = nlohmann::json::parse(itemIdsText, nullptr, false);
        if (!itemIds.is_array())
            return true;
        for (const auto& id : itemIds) {
            if (!id.is_string())
                continue;
            ItemRow item;
            item.itemId = id.get<std::string>();
            item.catalogVersion = catalogVersion;
            item.purchaseMs = nowMs;
            auto& cat = conn.Prepare("SELECT item FROM catalog_items WHERE catalog_version = ?1 AND item_id = ?2");
            cat.Bind(1, catalogVersion).Bind(2, item.itemId);
            if (cat.Step()) {
                const auto def = nlohmann::json::parse(cat.Text(0), nullptr, false);
                if (def.is_object()) {
                    item.displayName = def.value("DisplayName", std::string());
                    item.itemClass = def.value("ItemClass", std::string());
                }
            }
            cat.Reset();
            if (!InsertItem(conn, accountId, item))
                return false;
            granted.push_back(item);
        }
        outcome = CouponOutcome::Redeemed;
        return conn.Prepare("UPDATE coupons SET redeemed_by = ?2, redeemed_ms = ?3 WHERE code = ?1")
            .Bind(1, code)
            .Bind(2, accountId)
            .Bind(3, nowMs)
            .Run();
    });
    if (!ok) {
        granted.clear();
        return CouponOutcome::NotFound;
    }
    return outcome;
}

std::vector<StatisticRow> Store::GetStatistics(std::int64_t accountId, const std::vector<std::string>& names) {
    std::vector<StatisticRow> rows;
    auto conn = mPool.Acquire();
    if (!conn)
        return rows;
    auto& s = conn->Prepare("SELECT name, value, version FROM statistics WHERE account_id = ?1 ORDER BY name");
    s.Bind(1, accountId);
    while (s.Step()) {
        StatisticRow row{s.Text(0), s.Int(1), s.Int(2)};
        if (names.empty() || Contains(names, row.name))
            rows.push_back(std::move(row));
    }
    s.Reset();
    return rows;
}

bool Store::UpdateStatistics(std::int64_t accountId, const std::vector<StatisticRow>& updates) {
    return Write([&](SqliteConnection& conn) {
        for (const auto& u : updates) {
            if (!conn.Prepare("INSERT INTO statistics (account_id, name, value, version) VALUES (?1, ?2, ?3, ?4)"
                              " ON CONFLICT (account_id, name) DO UPDATE SET value = excluded.value")
                     .Bind(1, accountId)
                     .Bind(2, u.name)
                     .Bind(3, u.value)
                     .Bind(4, u.version)
                     .Run())
                return false;
        }
        return true;
    });
}

bool Store::PutSegment(const SegmentRow& segment, const nlohmann::json& rule) {
    return Write([&](SqliteConnection& conn) {
        return conn
            .Prepare("INSERT INTO segments (id, name, rule) VALUES (?1, ?2, ?3)"
                     " ON CONFLICT (id) DO UPDATE SET name = excluded.name, rule = excluded.rule")
            .Bind(1, segment.id)
            .Bind(2, segment.name)
            .Bind(3, rule.dump())
            .Run();
    });
}

bool Store::AddSegmentMember(const std::string& segmentId, std::int64_t accountId) {
    return Write([&](SqliteConnection& conn) {
        return conn.Prepare("INSERT OR IGNORE INTO segment_members (segment_id, account_id) VALUES (?1, ?2)")
            .Bind(1, segmentId)
            .Bind(2, accountId)
            .Run();
    });
}

// A segment holds its listed members and every player its rule matches: {"all": true}, or
// {"statistic": name, "min": n, "max": m} on the player's statistic (bounds inclusive, optional).
std::vector<SegmentRow> Store::SegmentsOf(std::int64_t accountId) {
    std::vector<SegmentRow> rows;
    const auto stats = GetStatistics(accountId, {});
    auto conn = mPool.Acquire();
    if (!conn)
        return rows;
    auto& s = conn->Prepare(
        "SELECT s.id, s.name, s.rule, EXISTS (SELECT 1 FROM segment_members m WHERE m.segment_id = s.id AND"
        " m.account_id = ?1) FROM segments s ORDER BY s.rowid");
    s.Bind(1, accountId);
    while (s.Step()) {
        bool member = s.Int(3) != 0;
        if (!member) {
            const auto rule = nlohmann::json::parse(s.Text(2), nullptr, false);
            if (rule.is_object() && rule.value("all", false)) {
                member = true;
            } else if (rule.is_object() && rule.contains("statistic") && rule["statistic"].is_string()) {
                const auto name = rule["statistic"].get<std::string>();
                for (const auto& stat : stats) {
                    if (stat.name != name)
                        continue;
                    const bool aboveMin = !rule.contains("min") || !rule["min"].is_number_integer() ||
                                          stat.value >= rule["min"].get<std::int64_t>();
                    const bool belowMax = !rule.contains("max") || !rule["max"].is_number_integer() ||
                                          stat.value <= rule["max"].get<std::int64_t>();
                    member = aboveMin && belowMax;
                }
            }
        }
        if (member)
            rows.push_back({s.Text(0), s.Text(1)});
    }
    s.Reset();
    return rows;
}

bool Store::RecordAnalytics(const std::string& paramsJson, std::int64_t nowMs) {
    return Write([&](SqliteConnection& conn) {
        return conn.Prepare("INSERT INTO analytics_events (received_ms, params) VALUES (?1, ?2)")
            .Bind(1, nowMs)
            .Bind(2, paramsJson)
            .Run();
    });
}

std::vector<std::string> Store::ListAnalytics() {
    std::vector<std::string> rows;
    auto conn = mPool.Acquire();
    if (!conn)
        return rows;
    auto& s = conn->Prepare("SELECT params FROM analytics_events ORDER BY id");
    while (s.Step())
        rows.push_back(s.Text(0));
    s.Reset();
    return rows;
}

bool Store::RecordLobbyRequest(const std::string& path, const std::string& body, std::int64_t nowMs) {
    return Write([&](SqliteConnection& conn) {
        return conn.Prepare("INSERT INTO lobby_requests (received_ms, path, body) VALUES (?1, ?2, ?3)")
            .Bind(1, nowMs)
            .Bind(2, path)
            .Bind(3, body)
            .Run();
    });
}

std::optional<std::string> Store::LobbyState() {
    auto conn = mPool.Acquire();
    if (!conn)
        return std::nullopt;
    auto& s = conn->Prepare("SELECT value FROM meta WHERE key = 'lobby_state'");
    std::optional<std::string> state;
    if (s.Step())
        state = s.Text(0);
    s.Reset();
    return state;
}

bool Store::SetLobbyState(const std::string& json) {
    return Write([&](SqliteConnection& conn) {
        return conn
            .Prepare("INSERT INTO meta (key, value) VALUES ('lobby_state', ?1)"
                     " ON CONFLICT (key) DO UPDATE SET value = excluded.value")
            .Bind(1, json)
            .Run();
    });
}

} // namespace Server
