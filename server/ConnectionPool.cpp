/*
 * Reuses idle SQLite handles and opens a new one when none is idle. Acquire passes ownership to a
 * Lease, whose destructor gives the handle back through Release.
 */
#include "server/ConnectionPool.h"

#include <cstdio>

namespace Server {

ConnectionPool::Lease ConnectionPool::Acquire() {
    {
        // The lock ends with this block, so opening a database does not hold up other threads.
        std::lock_guard lock(mMutex);
        if (!mIdle.empty()) {
            auto conn = std::move(mIdle.back());
            mIdle.pop_back();
            return Lease(*this, std::move(conn));
        }
    }
    std::string error;
    auto conn = SqliteConnection::Open(mPath, error);
    if (!conn)
        std::fprintf(stderr, "mirelo-backend: cannot open %s: %s\n", mPath.c_str(), error.c_str());
    return Lease(*this, std::move(conn));
}

void ConnectionPool::Release(std::unique_ptr<SqliteConnection> conn) {
    std::lock_guard lock(mMutex);
    mIdle.push_back(std::move(conn));
}

} // namespace Server
