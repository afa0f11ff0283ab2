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
        Lease(ConnectionPool& pool, std::unique_ptr<SqliteConnection> conn) : mPool(&pool), mConn(std::move(conn)) {}
        Lease(Lease&& other) noexcept = default;
        ~Lease() {
            if (mConn)
                mPool->Release(std::move(mConn));
        }
        explicit operator bool() const { return mConn != nullptr; }
        SqliteConnection* operator->() const { return mConn.get(); }
        SqliteConnection& operator*() const { return *mConn; }

    private:
        ConnectionPool* mPool;
        std::unique_ptr<SqliteConnection> mConn;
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
