#pragma once

#include "server/SqliteConnection.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Server {

// Hands each request thread its own SQLite handle; handles are opened on demand and kept.
class ConnectionPool {
public:
    class Lease {
    public:
        Lease(ConnectionPool& pool, std::unique_ptr<SqliteConnection> conn)
            : mPool(&pool), mConn(std::move(conn)), mHandle(mConn.get()) {}
        // A handle someone else holds the lease of, for the length of their lease.
        explicit Lease(SqliteConnection& borrowed) : mHandle(&borrowed) {}
        Lease(Lease&& other) noexcept = default;
        ~Lease() {
            if (mConn)
                mPool->Release(std::move(mConn));
        }
        explicit operator bool() const { return mHandle != nullptr; }
        SqliteConnection* operator->() const { return mHandle; }
        SqliteConnection& operator*() const { return *mHandle; }

    private:
        ConnectionPool* mPool = nullptr;
        std::unique_ptr<SqliteConnection> mConn;
        SqliteConnection* mHandle = nullptr;
    };

    explicit ConnectionPool(std::string path) : mPath(std::move(path)) {}
    // An empty lease when the database cannot be opened.
    Lease Acquire();

private:
    void Release(std::unique_ptr<SqliteConnection> conn);

    std::string mPath;
    std::mutex mMutex;
    std::vector<std::unique_ptr<SqliteConnection>> mIdle;
};

} // namespace Server
