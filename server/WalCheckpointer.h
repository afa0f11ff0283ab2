#pragma once

#include <atomic>
#include <condition_variable>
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
    // starts at `pages` in the log. Past twice that the writers wait for the checkpoint, as they do
    // in SQLite's own way: a disk slower than the writes must not grow the log without end.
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
    void Run();
    // One background pass; true when it left little for the writer's, or cannot go on.
    bool PassLeftLittle();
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
    bool mStop = false;
    std::thread mThread;
};

} // namespace Server
