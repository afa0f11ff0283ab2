#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>

namespace Server {

class SqliteConnection;

// Checkpoints the write-ahead log on a thread of its own. Done by the committing writer, as SQLite
// does by default, the copy and its two syncs held every write queued behind that commit. The log
// only starts over once a checkpoint has copied all of it and no reader is left on it, which never
// happens while writes go on; so after each background pass the writer, between two writes,
// copies the few pages added meanwhile and lets the log start over (`FinishIfDue`).
class WalCheckpointer {
public:
    // `background` serves the checkpoint thread, `finisher` the writers' final passes; a pass
    // starts at `pages` in the log. Past four times that the writers wait for the checkpoint, as
    // they do in SQLite's own way: a disk slower than the writes must not grow the log without end.
    // (At twice, a busy disk's syncs made the background fall that far behind at every pass.)
    WalCheckpointer(std::unique_ptr<SqliteConnection> background, std::unique_ptr<SqliteConnection> finisher,
                    int pages);
    ~WalCheckpointer();
    WalCheckpointer(const WalCheckpointer&) = delete;
    WalCheckpointer& operator=(const WalCheckpointer&) = delete;

    // From a writer after its commit, with the pages now in the log.
    void Committed(int pages);
    // Whether the writer has a final pass to make.
    bool FinishDue() const {
        return mFinishDue.load(std::memory_order_relaxed) || mHold.load(std::memory_order_relaxed);
    }
    // From the writer between two writes, while no other write can begin.
    void FinishIfDue();

private:
    struct PassResult {
        bool answered = false; // false: the pass failed or found the log busy
        std::int64_t logPages = 0;
        std::int64_t copied = 0; // of the log's pages, by every pass since it started over
        std::int64_t left = 0;
    };

    void Run();
    PassResult Pass();
    PassResult CopyMostOfTheLog(PassResult first);
    void TruncateIdleLog();
    void Finish();

    const int mPages;
    const int mHoldPages;
    std::unique_ptr<SqliteConnection> mBackground;
    std::unique_ptr<SqliteConnection> mFinisher;
    std::mutex mPassMutex; // held through a background pass
    std::mutex mMutex;
    std::condition_variable mWake;
    std::atomic<bool> mDue{false};
    std::atomic<bool> mFinishDue{false};
    std::atomic<bool> mHold{false};
    std::atomic<bool> mGrown{false}; // the log file reached the checkpoint size: cut back when idle
    std::atomic<std::int64_t> mLastCommitMs{0};
    bool mStop = false;
    std::thread mThread;
};

} // namespace Server
