#include "server/Store.h"

#include "server/AccountStore.h"
#include "server/ContentStore.h"
#include "server/EventStore.h"
#include "server/InventoryStore.h"
#include "server/PlayerDataStore.h"
#include "server/WalCheckpointer.h"

#include <csignal>

namespace Server {
namespace {

constexpr const char* kWriterCache = "PRAGMA cache_size = -16384"; // KiB

thread_local const Store::ReadScope* tReadScope = nullptr;

} // namespace

Store::ReadScope::ReadScope(Store& store) : mStore(store), mLease(store.Read()), mOuter(tReadScope) {
    // Nested in a scope of this store: that one's transaction serves.
    if (mOuter && &mOuter->mStore == &store)
        return;
    mOpen = mLease && mLease->Prepare("BEGIN").Run();
    if (mOpen)
        tReadScope = this;
}

Store::ReadScope::~ReadScope() {
    if (!mOpen)
        return;
    tReadScope = mOuter;
    if (!mLease->Prepare("COMMIT").Run())
        (void)mLease->Prepare("ROLLBACK").Run();
}

ConnectionPool::Lease Store::Read() {
    for (const ReadScope* scope = tReadScope; scope; scope = scope->mOuter)
        if (&scope->mStore == this && scope->mOpen)
            return ConnectionPool::Lease(*scope->mLease);
    return mPool.Acquire();
}

Store::Store(std::string path) : mPool(std::move(path)) {}

Store::~Store() {
    if (!mWriterThread.joinable())
        return;
    {
        std::lock_guard lock(mWriteMutex);
        mStopWriter = true;
    }
    mWriterWake.notify_one();
    mWriterThread.join();
}

bool Store::Write(const std::function<bool(SqliteConnection&)>& job) {
    PendingWrite mine;
    mine.job = &job;
    std::unique_lock lock(mWriteMutex);
    if (mStopWriter || !mWriterThread.joinable())
        return false;
    const std::uint64_t batch = mNextBatch;
    mPending.push_back(&mine);
    if (mWriterIdle) {
        mWriterIdle = false;
        mWriterWake.notify_one();
    }
    mBatchDone[batch % 2].wait(lock, [&] { return mDoneBatch >= batch; });
    return mine.ok;
}

// One thread runs every batch: handing the lead from writer to writer put a thread wake-up between
// batches, and on a busy machine that wait, not the writing, set the pace.
void Store::RunWriter() {
    std::unique_lock lock(mWriteMutex);
    for (;;) {
        if (mPending.empty()) {
            if (mStopWriter)
                return;
            mWriterIdle = true;
            mWriterWake.wait(lock, [this] { return !mPending.empty() || mStopWriter; });
            mWriterIdle = false;
            continue;
        }
        std::vector<PendingWrite*> batch;
        batch.swap(mPending);
        const std::uint64_t number = mNextBatch++;
        lock.unlock();
        RunBatch(*mWriter, batch);
        lock.lock();
        mDoneBatch = number;
        lock.unlock();
        mBatchDone[number % 2].notify_all();
        // Between two batches no write is under way: the log's final checkpoint pass goes here.
        if (mCheckpointer->FinishDue())
            mCheckpointer->FinishIfDue();
        lock.lock();
    }
}

void Store::RunBatch(SqliteConnection& writer, const std::vector<PendingWrite*>& batch) {
    SqliteConnection* conn = &writer;
    if (!conn->Prepare("BEGIN IMMEDIATE").Run())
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
    // A full disk or a file-size limit fails here: nothing of the batch was confirmed.
    if (!conn->Prepare("COMMIT").Run()) {
        conn->Prepare("ROLLBACK").Run();
        for (auto* write : batch)
            write->ok = false;
    }
}

bool Store::IntegrityOk() {
    auto conn = mPool.Acquire();
    if (!conn)
        return false;
    auto& check = conn->Prepare("PRAGMA integrity_check");
    const bool ok = check.Step() && check.Text(0) == "ok" && !check.Step();
    check.Reset();
    return ok;
}

Outcome<std::unique_ptr<Store>> Store::Open(const std::string& path, Limits limits) {
    // Past a file-size limit a write must fail like a full disk does, not end the process.
    std::signal(SIGXFSZ, SIG_IGN);
    std::unique_ptr<Store> store(new Store(path));
    auto conn = store->mPool.Acquire();
    if (!conn)
        return Outcome<std::unique_ptr<Store>>::Failure("cannot open database " + path);
    std::string error;
    for (const char* schema : {AccountStore::kSchema, PlayerDataStore::kSchema, InventoryStore::kSchema,
                               ContentStore::kSchema, EventStore::kSchema}) {
        if (!conn->ExecScript(schema, error))
            return Outcome<std::unique_ptr<Store>>::Failure("database " + path + ": " + error);
    }
    auto identityKey = AccountStore::LoadIdentityKey(*conn);
    if (!identityKey)
        return Outcome<std::unique_ptr<Store>>::Failure(identityKey.error());
    Store& self = *store;
    store->mAccounts = std::make_unique<AccountStore>(self, std::move(*identityKey));
    store->mPlayerData = std::make_unique<PlayerDataStore>(self);
    store->mInventory = std::make_unique<InventoryStore>(self);
    store->mContent = std::make_unique<ContentStore>(self);
    store->mEvents = std::make_unique<EventStore>(self, limits.historyRows);
    // One handle for every write: its pages stay cached from batch to batch, where a handle that
    // another one wrote past drops its whole cache at its next transaction.
    store->mWriter = SqliteConnection::Open(path, error);
    if (!store->mWriter || !store->mWriter->ExecScript(kWriterCache, error))
        return Outcome<std::unique_ptr<Store>>::Failure("cannot open database " + path + ": " + error);
    store->mWriter->OnWalCommit([owner = &self](int pages) {
        if (owner->mCheckpointer)
            owner->mCheckpointer->Committed(pages);
    });
    auto background = SqliteConnection::Open(path, error);
    auto finisher = background ? SqliteConnection::Open(path, error) : nullptr;
    if (!finisher)
        return Outcome<std::unique_ptr<Store>>::Failure("cannot open database " + path + ": " + error);
    store->mCheckpointer =
        std::make_unique<WalCheckpointer>(std::move(background), std::move(finisher), limits.walCheckpointPages);
    store->mWriterThread = std::thread([owner = &self] { owner->RunWriter(); });
    return store;
}

} // namespace Server
