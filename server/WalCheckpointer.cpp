#include "server/WalCheckpointer.h"

#include "server/SqliteConnection.h"

#include <algorithm>

namespace Server {
namespace {

// Readers that began before the last commit end within a request; one that does not only
// postpones the log's new start to the next pass, and writers wait this long for readers at most.
constexpr int kFinishWaitMs = 10;

constexpr int kBackgroundPasses = 8;
constexpr int kLittlePages = 256;

} // namespace

WalCheckpointer::WalCheckpointer(std::unique_ptr<SqliteConnection> background,
                                 std::unique_ptr<SqliteConnection> finisher, int pages)
    : mPages(std::max(pages, 1)), mHoldPages(2 * mPages), mBackground(std::move(background)),
      mFinisher(std::move(finisher)) {
    mFinisher->SetBusyTimeout(kFinishWaitMs);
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

bool WalCheckpointer::PassLeftLittle() {
    auto& pass = mBackground->Prepare("PRAGMA wal_checkpoint(PASSIVE)");
    // One row: busy, pages in the log, pages copied.
    const bool answered = pass.Step() && pass.Int(0) == 0;
    const std::int64_t left = answered ? pass.Int(1) - pass.Int(2) : 0;
    pass.Reset();
    return !answered || left <= kLittlePages;
}

void WalCheckpointer::Run() {
    std::unique_lock lock(mMutex);
    for (;;) {
        // The next pass waits for the writer's final one, which it would only make fail busy.
        mWake.wait(lock, [this] { return mStop || (mDue.load() && !mFinishDue.load()); });
        if (mStop)
            return;
        lock.unlock();
        {
            std::lock_guard pass(mPassMutex);
            mDue = false;
            // Passive: never waits for readers or writers. Repeated while writes keep adding much,
            // so the writer's final pass, which writes wait for, has little left to copy and sync.
            for (int round = 0; round < kBackgroundPasses && !PassLeftLittle(); ++round) {}
            mFinishDue = true;
        }
        lock.lock();
    }
}

} // namespace Server
