/*
 * Keeps accounts, the identities that lead to them, their sessions and their other titles in
 * SQLite. A caller first turns an identity value into a keyed digest with IdentityHash, then
 * passes kind and digest to the login, link or lookup methods, so the raw value never reaches a
 * table here. Changes run as a job inside Store::Write, and the job's bool tells whether it
 * succeeded; lookups borrow a connection from Store::Read and give an empty result when there is
 * none. The tables of kSchema must exist and the identity key must be loaded before a store is of
 * use, since the constructor takes that key.
 */
#include "server/AccountStore.h"

#include "server/RandomToken.h"
#include "server/Sha256.h"
#include "server/Store.h"
#include "server/StoreRows.h"

namespace Server {
namespace {

// Counts total runs of the login job, not repeats: 3 means the first run and at most two more.
constexpr int kLoginAttempts = 3;

// Reads columns by position, so the indexes 0 to 7 must follow the column order of kSelectAccount.
// The two login times may be NULL for an account that has never logged in, hence the optional
// reads.
AccountRow ReadAccount(const SqliteStatement& s) {
    AccountRow a;
    a.id = s.Int(0);
    a.playFabId = s.Text(1);
    a.titlePlayerId = s.Text(2);
    a.createdMs = s.Int(3);
    a.firstLoginMs = StoreRows::OptionalInt(s, 4);
    a.lastLoginMs = StoreRows::OptionalInt(s, 5);
    a.displayName = s.Text(6);
    a.contactEmail = s.Text(7);
    return a;
}

// Any change to this column list must be matched in ReadAccount. First login comes before last
// login here, the reverse of their order in AccountRow. The push token is left out, so an
// AccountRow never carries it.
constexpr const char* kSelectAccount =
    "SELECT id, playfab_id, title_player_id, created_ms, first_login_ms, last_login_ms, display_name,"
    " contact_email FROM accounts WHERE id = ?1";

// Takes a connection instead of opening one, so it serves both a plain lookup and a check inside a
// write job, where the answer must hold until the job's own changes are made. The primary key on
// kind and value_hash means there is one row at most.
std::optional<std::int64_t> IdentityOwner(SqliteConnection& conn, const std::string& kind, const std::string& hash) {
    auto& owner = conn.Prepare("SELECT account_id FROM identities WHERE kind = ?1 AND value_hash = ?2");
    owner.Bind(1, kind).Bind(2, hash);
    std::optional<std::int64_t> id;
    if (owner.Step())
        id = owner.Int(0);
    // The statement belongs to the connection and outlives this function. It is reset once the
    // column has been read, because a statement left on a row keeps its read open and its columns
    // can't be read after the reset.
    owner.Reset();
    return id;
}

// The query passed in must take one parameter and select account_id and expires_ms in that order.
// Expiry is not checked here: an expired session is returned like a live one, and the caller has
// to compare expiresMs with the current time.
std::optional<SessionRow> FindSession(Store& store, const char* sql, const std::string& hash) {
    auto conn = store.Read();
    if (!conn)
        return std::nullopt;
    auto& s = conn->Prepare(sql);
    s.Bind(1, hash);
    std::optional<SessionRow> row;
    if (s.Step())
        row = SessionRow{s.Int(0), s.Int(1)};
    s.Reset();
    return row;
}

} // namespace

// IF NOT EXISTS lets this run on a file that already has the tables, but it also means that a
// column added here does not reach an existing table. The cascades work only on connections with
// foreign key enforcement switched on, which SQLite normally leaves off. The key of identities
// gives a kind and digest a single owner, while one account may hold many identities.
const char* const AccountStore::kSchema = R"SQL(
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
CREATE TABLE IF NOT EXISTS other_titles (
  account_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
  title_id TEXT NOT NULL,
  PRIMARY KEY (account_id, title_id));
)SQL";

// Static because the key is needed to construct a store. An existing key is left in place by the
// ignored insert. Replacing it would change the digest of every identity value, so stored
// identities would no longer be found.
Outcome<std::string> AccountStore::LoadIdentityKey(SqliteConnection& conn) {
    // Two processes opening a new file at once agree on the first key written.
    if (!conn.Prepare("INSERT OR IGNORE INTO meta (key, value) VALUES ('identity_key', ?1)")
             .Bind(1, RandomToken::Hex(32))
             .Run())
        return Outcome<std::string>::Failure("cannot write the database's identity key");
    // Reads the key back instead of returning the one just generated, which was dropped if a row
    // already existed.
    auto& read = conn.Prepare("SELECT value FROM meta WHERE key = 'identity_key'");
    std::string key;
    if (read.Step())
        key = read.Text(0);
    read.Reset();
    if (key.empty())
        return Outcome<std::string>::Failure("the database has no identity key");
    return key;
}

std::string AccountStore::IdentityHash(std::string_view kind, const std::string& value) const {
    // The kind is part of the hashed text: kind "x" with value "7" hashes "x:7", so the same value
    // under another kind gives another digest. Stored digests depend on this exact layout, and
    // kinds without a colon keep the join unambiguous.
    std::string material(kind);
    material += ':';
    material += value;
    return Sha256::HexHmac(mIdentityKey, material);
}

// `row` brings its ids (made outside the write lock), creation time and, for a login, the login time.
bool AccountStore::InsertAccount(SqliteConnection& conn, AccountRow& row, const std::string& kind,
                                 const std::string& hash) {
    // Parameter 4 fills both login columns from lastLoginMs, so a first login gets two equal times
    // and an account made without a login gets none. The row's firstLoginMs is not read here.
    auto& insert = conn.Prepare("INSERT INTO accounts (playfab_id, title_player_id, created_ms, first_login_ms,"
                                " last_login_ms) VALUES (?1, ?2, ?3, ?4, ?4) RETURNING id");
    insert.Bind(1, row.playFabId).Bind(2, row.titlePlayerId).Bind(3, row.createdMs).Bind(4, row.lastLoginMs);
    if (!insert.Step())
        return false;
    // The database assigns the id. It is written into the caller's row, and the identity insert
    // below needs it.
    row.id = insert.Int(0);
    insert.Reset();
    // An empty kind makes an account with no identity and counts as success.
    return kind.empty() ||
           conn.Prepare("INSERT INTO identities (kind, value_hash, account_id, last_used_ms) VALUES (?1, ?2, ?3, ?4)")
               .Bind(1, kind)
               .Bind(2, hash)
               .Bind(3, row.id)
               .Bind(4, row.createdMs)
               .Run();
}

// The job looks up the identity, creates or updates the account, then adds the session. Everything
// that decides the result happens inside the job, so two logins with the same new identity can't
// both see it as missing and create two accounts.
LoginRecord AccountStore::Login(const std::string& kind, const std::string& hash, bool createAccount,
                                const SessionKeys& session, std::int64_t nowMs) {
    LoginRecord record;
    // Inside the write transaction the identity cannot change under the job; a constraint can still
    // fail against another process on the same file (or a random id taken), so a failed job is run again.
    for (int attempt = 0; attempt < kLoginAttempts; ++attempt) {
        // A failed run may already have filled in the account or set LoggedIn, so each attempt
        // starts from a clean record. The ids below are drawn anew as well, so a clash on one of
        // them is not simply repeated.
        record = LoginRecord{};
        AccountRow fresh;
        fresh.playFabId = RandomToken::UpperHex(8);
        fresh.titlePlayerId = RandomToken::UpperHex(8);
        fresh.createdMs = nowMs;
        fresh.firstLoginMs = nowMs;
        fresh.lastLoginMs = nowMs;
        const bool ok = mStore.Write([&](SqliteConnection& conn) {
            const auto accountId = IdentityOwner(conn, kind, hash);
            // A missing account is a final answer, not a failure: returning true ends the loop,
            // and no session is stored.
            if (!accountId && !createAccount) {
                record.status = LoginRecord::Status::AccountNotFound;
                return true;
            }
            if (!accountId) {
                // A new account is written with this login already in it.
                if (!InsertAccount(conn, fresh, kind, hash))
                    return false;
                record.account = fresh;
                record.created = true;
            } else {
                auto& read = conn.Prepare(kSelectAccount);
                read.Bind(1, *accountId);
                if (!read.Step())
                    return false;
                record.account = ReadAccount(read);
                read.Reset();
                // The old time has to be saved before it is overwritten. With a stored last login
                // of 1000 and nowMs 5000, previousLoginMs becomes 1000 and the returned account
                // shows 5000. A newly created account leaves previousLoginMs empty.
                record.previousLoginMs = record.account.lastLoginMs;
                record.account.lastLoginMs = nowMs;
                // Repeats in memory what COALESCE does in the update below, so the returned
                // account matches the stored row. It applies to an account that came from
                // CreateAccount and is now logging in for the first time.
                if (!record.account.firstLoginMs)
                    record.account.firstLoginMs = nowMs;
                if (!conn.Prepare(
                             "UPDATE accounts SET last_login_ms = ?2, first_login_ms = COALESCE(first_login_ms, ?2)"
                             " WHERE id = ?1")
                         .Bind(1, *accountId)
                         .Bind(2, nowMs)
                         .Run() ||
                    !conn.Prepare("UPDATE identities SET last_used_ms = ?3 WHERE kind = ?1 AND value_hash = ?2")
                         .Bind(1, kind)
                         .Bind(2, hash)
                         .Bind(3, nowMs)
                         .Run())
                    return false;
            }
            // Set before the session is stored, but it reaches the caller only if that insert
            // succeeds too; otherwise the record is cleared.
            record.status = LoginRecord::Status::LoggedIn;
            return conn
                .Prepare(
                    "INSERT INTO sessions (ticket_hash, entity_hash, account_id, expires_ms) VALUES (?1, ?2, ?3, ?4)")
                .Bind(1, session.ticketHash)
                .Bind(2, session.entityHash)
                .Bind(3, record.account.id)
                .Bind(4, session.expiresMs)
                .Run();
        });
        if (ok)
            return record;
    }
    // After the last failed attempt the record goes back to its defaults, whose status is Failed,
    // so nothing from an unfinished job is returned.
    record = LoginRecord{};
    return record;
}

// An empty result means either that no account has this identity or that no read connection was
// available. Unlike Login, this does not touch last_used_ms.
std::optional<std::int64_t> AccountStore::FindAccountByIdentity(const std::string& kind, const std::string& hash) {
    auto conn = mStore.Read();
    if (!conn)
        return std::nullopt;
    return IdentityOwner(*conn, kind, hash);
}

// As with the identity lookup, an unknown id and an unavailable connection both come back empty.
std::optional<AccountRow> AccountStore::GetAccount(std::int64_t accountId) {
    auto conn = mStore.Read();
    if (!conn)
        return std::nullopt;
    auto& s = conn->Prepare(kSelectAccount);
    s.Bind(1, accountId);
    std::optional<AccountRow> row;
    if (s.Step())
        row = ReadAccount(s);
    s.Reset();
    return row;
}

// Creates an account without a login: both login times stay empty until Login sets them, and no
// session is made. There is one attempt only, so an identity that is already taken gives an empty
// result. InsertAccount fills in row.id through the reference.
std::optional<AccountRow> AccountStore::CreateAccount(const std::string& kind, const std::string& hash,
                                                      std::int64_t nowMs) {
    AccountRow row;
    row.playFabId = RandomToken::UpperHex(8);
    row.titlePlayerId = RandomToken::UpperHex(8);
    row.createdMs = nowMs;
    if (!mStore.Write([&](SqliteConnection& conn) { return InsertAccount(conn, row, kind, hash); }))
        return std::nullopt;
    return row;
}

// The most recently used identity comes first. The values are digests, so the original ids can't
// be shown from this list, and an empty list can also mean that the read was not possible.
std::vector<IdentityRow> AccountStore::ListIdentities(std::int64_t accountId) {
    std::vector<IdentityRow> rows;
    auto conn = mStore.Read();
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

// The order of the checks decides the outcome: already linked here, then the one-per-kind rule,
// then ownership by another account. The first two leave the tables unchanged, even when force is
// set.
LinkOutcome AccountStore::LinkIdentity(std::int64_t accountId, const std::string& kind, const std::string& hash,
                                       bool force, bool onePerAccount, std::int64_t nowMs) {
    LinkOutcome outcome = LinkOutcome::ClaimedByOther;
    const bool ok = mStore.Write([&](SqliteConnection& conn) {
        const auto ownerId = IdentityOwner(conn, kind, hash);
        // An empty owner never equals an id, so an unclaimed identity passes on to the next
        // checks.
        if (ownerId == accountId) {
            outcome = LinkOutcome::AlreadyOnThisAccount;
            return true;
        }
        // Comes before the force check, so force can take an identity from another account but
        // can't give this account a second one of the same kind.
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
        // A claimed identity is moved by updating its row, since a second insert would break the
        // primary key. If account 4 owns it and account 7 links it with force, the row's
        // account_id changes from 4 to 7 and the result is Moved. Account 4 itself stays, without
        // that identity. Without force the job has already ended with ClaimedByOther.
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

// The account id is part of the condition, so an identity that belongs to another account is left
// alone and the result is false.
bool AccountStore::UnlinkIdentity(std::int64_t accountId, const std::string& kind, const std::string& hash) {
    bool removed = false;
    const bool ok = mStore.Write([&](SqliteConnection& conn) {
        const bool ran = conn.Prepare("DELETE FROM identities WHERE account_id = ?1 AND kind = ?2 AND value_hash = ?3")
                             .Bind(1, accountId)
                             .Bind(2, kind)
                             .Bind(3, hash)
                             .Run();
        // Run tells only whether the statement worked, so the change count is what shows that a
        // row was there. It must be read before another statement changes it, and it counts only
        // together with ok, because a failed delete leaves an older count behind.
        removed = conn.Changes() > 0;
        return ran;
    });
    return ok && removed;
}

// Needs the coupons table, which kSchema does not create, to exist in the same database.
bool AccountStore::DeleteAccount(std::int64_t accountId) {
    bool removed = false;
    const bool ok = mStore.Write([&](SqliteConnection& conn) {
        // Everything the account owns goes with it (cascades); coupons it spent stay spent, only
        // the link to the deleted player goes.
        if (!conn.Prepare("UPDATE coupons SET redeemed_by = NULL WHERE redeemed_by = ?1").Bind(1, accountId).Run())
            return false;
        const bool ran = conn.Prepare("DELETE FROM accounts WHERE id = ?1").Bind(1, accountId).Run();
        // Read after the delete, so it speaks for the account row and not for the coupons updated
        // before it. SQLite leaves cascaded deletes out of this count. Deleting an unknown id
        // therefore gives false.
        removed = conn.Changes() > 0;
        return ran;
    });
    return ok && removed;
}

// True means that the update ran, not that the account exists: an unknown id changes no row and
// still succeeds. The schema does not require names to be unique.
bool AccountStore::SetDisplayName(std::int64_t accountId, const std::string& name) {
    return mStore.Write([&](SqliteConnection& conn) {
        return conn.Prepare("UPDATE accounts SET display_name = ?2 WHERE id = ?1")
            .Bind(1, accountId)
            .Bind(2, name)
            .Run();
    });
}

// An empty string brings the column back to its default, the same state as an account that never
// had an address.
bool AccountStore::SetContactEmail(std::int64_t accountId, const std::string& email) {
    return mStore.Write([&](SqliteConnection& conn) {
        return conn.Prepare("UPDATE accounts SET contact_email = ?2 WHERE id = ?1")
            .Bind(1, accountId)
            .Bind(2, email)
            .Run();
    });
}

// The token and its time are set in one statement, so they always belong together. A new token
// replaces the old one, as an account holds only one.
bool AccountStore::SetPushToken(std::int64_t accountId, const std::string& token, std::int64_t nowMs) {
    return mStore.Write([&](SqliteConnection& conn) {
        return conn.Prepare("UPDATE accounts SET push_token = ?2, push_updated_ms = ?3 WHERE id = ?1")
            .Bind(1, accountId)
            .Bind(2, token)
            .Bind(3, nowMs)
            .Run();
    });
}

// The titles come in no promised order, and a failed read looks the same as an account with none.
std::vector<std::string> AccountStore::OtherTitles(std::int64_t accountId) {
    std::vector<std::string> titles;
    auto conn = mStore.Read();
    if (!conn)
        return titles;
    auto& s = conn->Prepare("SELECT title_id FROM other_titles WHERE account_id = ?1");
    s.Bind(1, accountId);
    while (s.Step())
        titles.push_back(s.Text(0));
    s.Reset();
    return titles;
}

// Adding a title the account already has is ignored and still counts as success, so callers need
// not check first. The ignore does not cover the foreign key: with enforcement on, an unknown
// account makes this fail.
bool AccountStore::AddOtherTitle(std::int64_t accountId, const std::string& titleId) {
    return mStore.Write([&](SqliteConnection& conn) {
        return conn.Prepare("INSERT OR IGNORE INTO other_titles (account_id, title_id) VALUES (?1, ?2)")
            .Bind(1, accountId)
            .Bind(2, titleId)
            .Run();
    });
}

std::optional<SessionRow> AccountStore::FindSessionByTicket(const std::string& ticketHash) {
    return FindSession(mStore, "SELECT account_id, expires_ms FROM sessions WHERE ticket_hash = ?1", ticketHash);
}

std::optional<SessionRow> AccountStore::FindSessionByEntityToken(const std::string& entityHash) {
    return FindSession(mStore, "SELECT account_id, expires_ms FROM sessions WHERE entity_hash = ?1", entityHash);
}

// Ends the session by setting its expiry to 0 and leaves the row in place. FindSessionByTicket
// still returns it, with expiresMs 0, until a purge deletes it. An unknown ticket changes nothing
// and still gives true.
bool AccountStore::ExpireSessionByTicket(const std::string& ticketHash) {
    return mStore.Write([&](SqliteConnection& conn) {
        return conn.Prepare("UPDATE sessions SET expires_ms = 0 WHERE ticket_hash = ?1").Bind(1, ticketHash).Run();
    });
}

// Ticket and entity token share one session row, so ending it through either one ends it for both.
bool AccountStore::ExpireSessionByEntityToken(const std::string& entityHash) {
    return mStore.Write([&](SqliteConnection& conn) {
        return conn.Prepare("UPDATE sessions SET expires_ms = 0 WHERE entity_hash = ?1").Bind(1, entityHash).Run();
    });
}

// The comparison is strict: a session expiring at 5000 survives a purge at 5000 and goes at 5001.
// Sessions ended early have expiry 0, so the next purge with a positive time removes them.
bool AccountStore::PurgeExpiredSessions(std::int64_t nowMs) {
    return mStore.Write([&](SqliteConnection& conn) {
        return conn.Prepare("DELETE FROM sessions WHERE expires_ms < ?1").Bind(1, nowMs).Run();
    });
}

} // namespace Server
