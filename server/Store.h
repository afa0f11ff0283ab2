#pragma once

#include "server/ConnectionPool.h"

#include <nlohmann/json.hpp>

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Server {

enum class DataScope : int { User = 0, ReadOnly = 1, Publisher = 2, PublisherReadOnly = 3 };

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

struct DataRecord {
    std::string value;
    std::string permission;
    std::int64_t updatedMs = 0;
    std::int64_t version = 0;
};

struct DataSnapshot {
    std::map<std::string, DataRecord> records;
    std::int64_t version = 0;
};

struct ItemRow {
    std::string instanceId;
    std::string itemId;
    std::string itemClass;
    std::string catalogVersion;
    std::string displayName;
    std::string customDataJson; // object of texts, "{}" when none
    std::optional<std::int64_t> remainingUses;
    std::int64_t purchaseMs = 0;
};

struct StatisticRow {
    std::string name;
    std::int64_t value = 0;
    std::int64_t version = 0;
};

struct NewsRow {
    std::string newsId;
    std::string title;
    std::string body;
    std::int64_t timestampMs = 0;
};

struct SegmentRow {
    std::string id;
    std::string name;
};

enum class LinkOutcome { Linked, AlreadyOnThisAccount, AccountHasOtherOfKind, ClaimedByOther, Moved };
enum class ConsumeOutcome { Consumed, NotFound, NoRemainingUses };
enum class CouponOutcome { Redeemed, NotFound, AlreadyRedeemed };

struct ConsumeResult {
    ConsumeOutcome outcome = ConsumeOutcome::NotFound;
    std::string instanceId;
    std::int64_t remainingUses = 0;
};

// The service's SQLite storage: one method per operation, each its own transaction. Writes are
// serialized in-process so SQLite never has to back off on a busy lock; reads run in parallel (WAL).
class Store {
public:
    static std::unique_ptr<Store> Open(const std::string& path, std::string& error);

    // A random key kept in the database, for hashing identity values.
    const std::string& IdentityKey() const { return mIdentityKey; }
    // The stored form of an identity value (device id, custom id, provider subject).
    std::string IdentityHash(std::string_view kind, const std::string& value) const;

    // Accounts and identities.
    std::optional<std::int64_t> FindAccountByIdentity(const std::string& kind, const std::string& hash);
    std::optional<std::int64_t> FindAccountByPlayFabId(const std::string& playFabId);
    std::optional<AccountRow> GetAccount(std::int64_t accountId);
    std::optional<AccountRow> CreateAccount(const std::string& kind, const std::string& hash, std::int64_t nowMs);
    // Returns the login time before this one.
    std::optional<std::int64_t> RecordLogin(std::int64_t accountId, const std::string& kind, const std::string& hash,
                                            std::int64_t nowMs);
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

    // Sessions: only digests of tickets and tokens are stored.
    bool CreateSession(std::int64_t accountId, const std::string& ticketHash, const std::string& entityHash,
                       std::int64_t expiresMs);
    std::optional<SessionRow> FindSessionByTicket(const std::string& ticketHash);
    std::optional<SessionRow> FindSessionByEntityToken(const std::string& entityHash);
    bool ExpireSession(const std::string& ticketHash);
    bool PurgeExpiredSessions(std::int64_t nowMs);

    // Key-value data of a player, per scope, with a version per scope and per record.
    DataSnapshot GetData(std::int64_t accountId, DataScope scope, const std::vector<std::string>& keys);
    std::int64_t DataVersion(std::int64_t accountId, DataScope scope);
    // Returns the new data version, or nothing on a storage failure.
    std::optional<std::int64_t> UpdateData(std::int64_t accountId, DataScope scope,
                                           const std::map<std::string, std::string>& set,
                                           const std::vector<std::string>& remove, const std::string& permission,
                                           std::int64_t nowMs);

    // Title-wide data.
    std::map<std::string, std::string> GetTitleData(const std::vector<std::string>& keys);
    bool SetTitleData(const std::map<std::string, std::string>& data);
    std::map<std::string, std::string> GetPublisherData(const std::vector<std::string>& keys);
    bool SetPublisherData(const std::string& key, const std::string& value);
    std::vector<NewsRow> ListNews(std::int64_t count);
    bool PutNews(const NewsRow& news);

    // Inventory, catalog and coupons.
    std::vector<ItemRow> ListInventory(std::int64_t accountId);
    std::optional<ItemRow> GrantItem(std::int64_t accountId, const ItemRow& item);
    ConsumeResult ConsumeItem(std::int64_t accountId, const std::string& instanceId, std::int64_t count);
    bool PutCatalogItem(const std::string& catalogVersion, const nlohmann::json& item);
    std::vector<nlohmann::json> ListCatalog(const std::string& catalogVersion);
    bool PutCoupon(const std::string& code, const std::string& catalogVersion, const std::vector<std::string>& itemIds);
    CouponOutcome RedeemCoupon(std::int64_t accountId, const std::string& code, const std::string& catalogVersion,
                               std::int64_t nowMs, std::vector<ItemRow>& granted);

    // Statistics and segments.
    std::vector<StatisticRow> GetStatistics(std::int64_t accountId, const std::vector<std::string>& names);
    bool UpdateStatistics(std::int64_t accountId, const std::vector<StatisticRow>& updates);
    bool PutSegment(const SegmentRow& segment, const nlohmann::json& rule);
    bool AddSegmentMember(const std::string& segmentId, std::int64_t accountId);
    std::vector<SegmentRow> SegmentsOf(std::int64_t accountId);

    // What the analytics and lobby endpoints received.
    bool RecordAnalytics(const std::string& paramsJson, std::int64_t nowMs);
    std::vector<std::string> ListAnalytics();
    bool RecordLobbyRequest(const std::string& path, const std::string& body, std::int64_t nowMs);
    std::optional<std::string> LobbyState();
    bool SetLobbyState(const std::string& json);

private:
    struct PendingWrite {
        const std::function<bool(SqliteConnection&)>* job = nullptr;
        bool done = false;
        bool ok = false;
    };

    explicit Store(std::string path) : mPool(std::move(path)) {}

    // Runs `job` in a write transaction shared with the writers waiting at the same moment (group
    // commit: one COMMIT for the lot). Each job has its own savepoint, so a job that returns false
    // is rolled back alone. Returns whether the job's work was committed.
    bool Write(const std::function<bool(SqliteConnection&)>& job);
    void RunBatch(SqliteConnection* conn, const std::vector<PendingWrite*>& batch);
    // Rows of (key, value) from a fixed query, kept when `keys` is empty or names them.
    std::map<std::string, std::string> ReadTextMap(const char* sql, const std::vector<std::string>& keys);

    ConnectionPool mPool;
    std::mutex mWriteMutex;
    std::condition_variable mWriteDone;
    std::vector<PendingWrite*> mPending;
    bool mLeaderActive = false;
    std::string mIdentityKey;
};

} // namespace Server
