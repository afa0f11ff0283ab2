#include "server/WalCheckpointer.h"

#include "server/SqliteConnection.h"

#include <algorithm>
#include <chrono>

namespace Server {
namespace {

// Readers that began before the last commit end within a request; one that does not only
// postpones the log's new start to the next pass, and writers wait this long for readers at most.
constexpr int kFinishWaitMs = 10;

constexpr int kBackgroundPasses = 8;
constexpr int kLittlePages = 256;

// A log file keeps the size it grew to: once it has reached the checkpoint size it is cut back
// when writes have paused this long, never while they go on (a file that grows again costs the
// disk more per sync).
constexpr auto kIdleBeforeTruncate = std::chrono::seconds(1);

std::int64_t SteadyMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

WalCheckpointer::WalCheckpointer(std::unique_ptr<SqliteConnection> background,
                                 std::unique_ptr<SqliteConnection> finisher, int pages)
    : mPages(std::max(pages, 1)), mHoldPages(4 * mPages), mBackground(std::move(background)),
      mFinisher(std::move(finisher)) {
    mFinisher->SetShortBusyTimeout(kFinishWaitMs);
    mBackground->SetShortBusyTimeout(kFinishWaitMs); // passive passes never wait; the idle truncate at most this
    mThread = std::thread([this] { Run(); });
}

WalCheckpointer::~WalCheckpointer() {
    {
        std::lock_guard lock(mMutex);
        mStop = true;
    }
    mWake.notify_one();
    mThread.join();
}

void WalCheckpointer::Committed(int pages) {
    mLastCommitMs.store(SteadyMs(), std::memory_order_relaxed);
    if (pages >= mPages)
        mGrown.store(true, std::memory_order_relaxed);
    if (pages >= mHoldPages)
        mHold = true;
    if (pages < mPages || mDue.exchange(true))
        return;
    std::lock_guard lock(mMutex);
    mWake.notify_one();
}

void WalCheckpointer::FinishIfDue() {
    if (mHold.exchange(false)) {
        // Waits out a background pass, then copies the rest itself.
        std::lock_guard pass(mPassMutex);
        mFinishDue = false;
        Finish();
    } else if (mFinishDue.load()) {
        // Cleared after: the background waits for it, so no pass of its own runs meanwhile.
        Finish();
        mFinishDue = false;
    } else {
        return;
    }
    std::lock_guard lock(mMutex);
    mWake.notify_one();
}

// Waits for the readers still on older pages, then for all to leave the log: the next write starts
// it over.
void WalCheckpointer::Finish() { (void)mFinisher->Prepare("PRAGMA wal_checkpoint(RESTART)").Run(); }

WalCheckpointer::PassResult WalCheckpointer::Pass() {
    auto& pass = mBackground->Prepare("PRAGMA wal_checkpoint(PASSIVE)");
    // One row: busy, pages in the log, pages copied.
    PassResult result;
    result.answered = pass.Step() && pass.Int(0) == 0;
    if (result.answered) {
        result.logPages = pass.Int(1);
        result.copied = pass.Int(2);
        result.left = result.logPages - result.copied;
    }
    pass.Reset();
    return result;
}

// Passive passes never wait for readers or writers, and syncs outside every lock do not stop them
// either: repeated while writes keep adding much, they leave the writer's final pass, which writes
// wait for, little to copy and sync. A pass that does not reach the log's end leaves what it
// copied unsynced, for the final pass to wait for, hence a sync after each.
WalCheckpointer::PassResult WalCheckpointer::CopyMostOfTheLog(PassResult result) {
    std::int64_t synced = 0;
    for (int round = 0; round < kBackgroundPasses && result.answered; ++round) {
        (void)mBackground->SyncFiles();
        const bool syncedLittle = result.copied - synced <= kLittlePages;
        synced = result.copied;
        if (result.left <= kLittlePages && syncedLittle)
            break;
        result = Pass();
    }
    return result;
}

void WalCheckpointer::TruncateIdleLog() {
    std::lock_guard pass(mPassMutex);
    auto& truncate = mBackground->Prepare("PRAGMA wal_checkpoint(TRUNCATE)");
    // Busy when a reader or writer came meanwhile: the next idle moment tries again.
    if (truncate.Step() && truncate.Int(0) == 0)
        mGrown = false;
    truncate.Reset();
}

void WalCheckpointer::Run() {
    std::unique_lock lock(mMutex);
    for (;;) {
        // The next pass waits for the writer's final one, which it would only make fail busy.
        const auto due = [this] { return mStop || (mDue.load() && !mFinishDue.load()); };
        if (!mWake.wait_for(lock, kIdleBeforeTruncate, due)) {
            if (mGrown.load() && SteadyMs() - mLastCommitMs.load() >= kIdleBeforeTruncate.count() * 1000) {
                lock.unlock();
                TruncateIdleLog();
                lock.lock();
            }
            continue;
        }
        if (mStop)
            return;
        lock.unlock();
        {
            std::lock_guard pass(mPassMutex);
            mDue = false;
            // Commits that came in while the last final pass ran still saw the old log's size: a
            // log started over since needs no final pass.
            PassResult result = Pass();
            if (result.answered && result.logPages >= mPages)
                result = CopyMostOfTheLog(result);
            if (!result.answered || result.logPages >= mPages)
                mFinishDue = true;
        }
        lock.lock();
    }
}

} // namespace Server
