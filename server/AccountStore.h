#pragma once

#include "server/Outcome.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Server {

class SqliteConnection;
class Store;

struct AccountRow {
    std::int64_t id = 0;
    std::string playFabId;
    std::string titlePlayerId;
    std::int64_t createdMs = 0;
    std::optional<std::int64_t> lastLoginMs;
    std::optional<std::int64_t> firstLoginMs;
    std::string displayName;
    std::string contactEmail;
};

struct IdentityRow {
    std::string kind;
    std::string valueHash;
    std::int64_t lastUsedMs = 0;
};

struct SessionRow {
    std::int64_t accountId = 0;
    std::int64_t expiresMs = 0;
};

// What a login stores: only digests of the ticket and the entity token.
struct SessionKeys {
    std::string ticketHash;
    std::string entityHash;
    std::int64_t expiresMs = 0;
};

struct LoginRecord {
    enum class Status { LoggedIn, AccountNotFound, Failed };
    Status status = Status::Failed;
    AccountRow account; // as it is after this login
    bool created = false;
    std::optional<std::int64_t> previousLoginMs;
};

enum class LinkOutcome { Linked, AlreadyOnThisAccount, AccountHasOtherOfKind, ClaimedByOther, Moved };

// Accounts, their identities (device ids, custom ids, provider subjects, only as keyed digests),
// sessions and the other titles an account is known to.
class AccountStore {
public:
    static const char* const kSchema;
    // The database's random key for identity digests, written by the first process to open it.
    static Outcome<std::string> LoadIdentityKey(SqliteConnection& conn);

    AccountStore(Store& store, std::string identityKey) : mStore(store), mIdentityKey(std::move(identityKey)) {}

    // The stored form of an identity value (device id, custom id, provider subject).
    std::string IdentityHash(std::string_view kind, const std::string& value) const;

    // Finds the identity's account (creating it when asked and missing), records the login and
    // stores the session, all in one transaction: logins of one new identity racing each other all
    // land on the same account.
    LoginRecord Login(const std::string& kind, const std::string& hash, bool createAccount, const SessionKeys& session,
                      std::int64_t nowMs);

    std::optional<std::int64_t> FindAccountByIdentity(const std::string& kind, const std::string& hash);
    std::optional<AccountRow> GetAccount(std::int64_t accountId);
    std::optional<AccountRow> CreateAccount(const std::string& kind, const std::string& hash, std::int64_t nowMs);
    std::vector<IdentityRow> ListIdentities(std::int64_t accountId);
    LinkOutcome LinkIdentity(std::int64_t accountId, const std::string& kind, const std::string& hash, bool force,
                             bool onePerAccount, std::int64_t nowMs);
    bool UnlinkIdentity(std::int64_t accountId, const std::string& kind, const std::string& hash);
    bool DeleteAccount(std::int64_t accountId);
    bool SetDisplayName(std::int64_t accountId, const std::string& name);
    bool SetContactEmail(std::int64_t accountId, const std::string& email);
    bool SetPushToken(std::int64_t accountId, const std::string& token, std::int64_t nowMs);
    std::vector<std::string> OtherTitles(std::int64_t accountId);
    bool AddOtherTitle(std::int64_t accountId, const std::string& titleId);

    std::optional<SessionRow> FindSessionByTicket(const std::string& ticketHash);
    std::optional<SessionRow> FindSessionByEntityToken(const std::string& entityHash);
    bool ExpireSessionByTicket(const std::string& ticketHash);
    bool ExpireSessionByEntityToken(const std::string& entityHash);
    bool PurgeExpiredSessions(std::int64_t nowMs);

private:
    static bool InsertAccount(SqliteConnection& conn, AccountRow& row, const std::string& kind,
                              const std::string& hash);

    Store& mStore;
    std::string mIdentityKey;
};

} // namespace Server
