#pragma once

#include "server/ConnectionPool.h"
#include "server/Outcome.h"

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Server {

class AccountStore;
class PlayerDataStore;
class InventoryStore;
class ContentStore;
class EventStore;
class WalCheckpointer;

// The service's SQLite database: the connection pool and the group commit, and one store per
// domain holding that domain's statements. Writes are serialized in-process so SQLite never has to
// back off on a busy lock; reads run in parallel (WAL).
class Store {
public:
    struct Limits {
        // Rows kept of what the analytics collector and the lobby received, newest first.
        std::int64_t historyRows = 100'000;
        // Write-ahead log pages that start a checkpoint. Each one ends with a short pause of the
        // writers, and a returning login adds about seven pages: a larger log pauses them less often.
        int walCheckpointPages = 16'000;
    };

    static Outcome<std::unique_ptr<Store>> Open(const std::string& path, Limits limits);
    static Outcome<std::unique_ptr<Store>> Open(const std::string& path) { return Open(path, Limits{}); }
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    AccountStore& Accounts() { return *mAccounts; }
    PlayerDataStore& PlayerData() { return *mPlayerData; }
    InventoryStore& Inventory() { return *mInventory; }
    ContentStore& Content() { return *mContent; }
    EventStore& Events() { return *mEvents; }

    // Runs `job` on the writer thread, in a write transaction shared with the writers waiting at the
    // same moment (group commit: one COMMIT for the lot). Each job has its own savepoint, so a job
    // that returns false or throws is rolled back alone. Returns once the job's work is committed,
    // with whether it was. A job must not call Write itself.
    bool Write(const std::function<bool(SqliteConnection&)>& job);
    // SQLite's own check of the file: true when it finds nothing wrong.
    bool IntegrityOk();
    // A handle for reads; empty when the database cannot be opened. Inside a ReadScope on this
    // thread, the scope's handle.
    ConnectionPool::Lease Read();

    // One read transaction for the store's reads on this thread while it lives: they see one
    // state of the file, and the log's reader slots are taken once instead of once per read.
    // Writes meanwhile go through other handles, unseen by these reads.
    class ReadScope {
    public:
        explicit ReadScope(Store& store);
        ~ReadScope();
        ReadScope(const ReadScope&) = delete;
        ReadScope& operator=(const ReadScope&) = delete;

    private:
        friend class Store;
        Store& mStore;
        ConnectionPool::Lease mLease;
        const ReadScope* mOuter;
        bool mOpen = false;
    };

private:
    struct PendingWrite {
        const std::function<bool(SqliteConnection&)>* job = nullptr;
        bool ok = false;
    };

    explicit Store(std::string path);
    void RunWriter();
    void RunBatch(SqliteConnection& writer, const std::vector<PendingWrite*>& batch);

    ConnectionPool mPool;
    std::mutex mWriteMutex;
    std::vector<PendingWrite*> mPending; // the next batch
    std::uint64_t mNextBatch = 1;        // the number the pending writes will commit under
    std::uint64_t mDoneBatch = 0;        // the last batch committed (or failed)
    // Writers of a batch wait on the variable of its number's parity: a commit wakes exactly the
    // writers it answers, while the ones queued behind it sleep on.
    std::condition_variable mBatchDone[2];
    std::condition_variable mWriterWake;
    bool mWriterIdle = false;
    bool mStopWriter = false;
    std::unique_ptr<AccountStore> mAccounts;
    std::unique_ptr<PlayerDataStore> mPlayerData;
    std::unique_ptr<InventoryStore> mInventory;
    std::unique_ptr<ContentStore> mContent;
    std::unique_ptr<EventStore> mEvents;
    std::unique_ptr<SqliteConnection> mWriter; // only ever used by the writer thread
    std::unique_ptr<WalCheckpointer> mCheckpointer;
    std::thread mWriterThread; // stopped first, in the destructor
};

} // namespace Server
