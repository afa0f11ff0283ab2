// Closing the client's kept-alive connections: the server sees them end, and the next
// request connects afresh.
#include "engine/io/HttpClient.h"
#include "engine/io/HttpRequest.h"
#include "tests/engine/io/IoTestSupport.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace {

// Answers every request on its connection and keeps the connection open until the client
// closes it, one connection at a time, counting connections opened and closed.
class KeepAliveServer {
public:
    // The port stays 0 in the address, so the system picks a free one and getsockname tells which.
    // The thread starts last, once the socket is listening and the port is known.
    KeepAliveServer() {
        mListen = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(mListen, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(mListen, 4);
        socklen_t length = sizeof address;
        getsockname(mListen, reinterpret_cast<sockaddr*>(&address), &length);
        mPort = ntohs(address.sin_port);
        mThread = std::thread([this] { Serve(); });
    }
    ~KeepAliveServer() {
        {
            // Wakes the accept, and the read of a connection the client still holds.
            std::lock_guard lock(mMutex);
            // Covers a connection accepted but not yet stored in mConnection: Serve sees the flag
            // under the lock and closes it itself.
            mStopping = true;
            shutdown(mListen, SHUT_RDWR);
            if (mConnection >= 0) {
                shutdown(mConnection, SHUT_RDWR);
            }
        }
        // The lock is released by now; Serve needs it to finish. The listening socket is closed
        // only after the thread has ended, so accept cannot meet a reused descriptor.
        mThread.join();
        close(mListen);
    }

    std::string Url() const { return "http://127.0.0.1:" + std::to_string(mPort) + "/"; }
    int opened() {
        std::lock_guard lock(mMutex);
        return mOpened;
    }
    // Waits (bounded, so a fault fails instead of hanging) until `count` connections closed.
    bool WaitClosed(int count) {
        std::unique_lock lock(mMutex);
        // The predicate is checked before waiting, so a close that has already happened is not
        // missed.
        return mChanged.wait_for(lock, std::chrono::seconds(10), [&] { return mClosed >= count; });
    }

private:
    void Serve() {
        while (true) {
            int connection = accept(mListen, nullptr, nullptr);
            // Shutting down the listening socket makes accept fail, which ends the thread.
            if (connection < 0) {
                return;
            }
            {
                std::lock_guard lock(mMutex);
                if (mStopping) {
                    close(connection);
                    return;
                }
                mConnection = connection;
                ++mOpened;
            }
            std::string received;
            char buffer[4096];
            ssize_t n;
            // Ends with 0 when the client closes and below 0 on an error.
            while ((n = recv(connection, buffer, sizeof buffer, 0)) > 0) {
                received.append(buffer, static_cast<std::size_t>(n));
                // A request may arrive in pieces, so text is gathered until the blank line that
                // ends the headers. Bodies are not read, which suits the GET requests sent here.
                if (received.find("\r\n\r\n") != std::string::npos) {
                    received.clear();
                    const std::string answer =
                        "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: keep-alive\r\n\r\nok";
                    // MSG_NOSIGNAL turns a client that has gone into an error return instead of a
                    // SIGPIPE.
                    send(connection, answer.data(), answer.size(), MSG_NOSIGNAL);
                }
            }
            // Closing and resetting mConnection under one lock keeps the destructor from shutting
            // down a descriptor number already in use elsewhere.
            std::lock_guard lock(mMutex);
            close(connection);
            mConnection = -1;
            ++mClosed;
            mChanged.notify_all();
        }
    }

    int mListen = -1;
    int mPort = 0;
    std::thread mThread;
    // Guards the connection, the stop flag and both counters, which the test thread and the server
    // thread share.
    std::mutex mMutex;
    std::condition_variable mChanged;
    int mConnection = -1;
    bool mStopping = false;
    int mOpened = 0;
    int mClosed = 0;
};

class HttpClientCloseTest : public IoTest::IoFixture {
protected:
    KeepAliveServer server;

    // The request object is gone when this returns, but its connection stays with the client for
    // reuse.
    std::string Fetch() {
        Engine::HttpRequest request("GET", server.Url());
        request.Send();
        Engine::HttpClient::Instance().PollUntil([&] { return request.isDone(); });
        return request.text();
    }
};

TEST_F(HttpClientCloseTest, IdleConnectionsCloseAndTheNextRequestConnectsAgain) {
    auto& client = Engine::HttpClient::Instance();
    ASSERT_EQ(Fetch(), "ok");
    ASSERT_EQ(Fetch(), "ok");
    EXPECT_EQ(server.opened(), 1) << "the connection is kept alive between requests";

    EXPECT_TRUE(client.CloseIdleConnections());
    EXPECT_TRUE(server.WaitClosed(1));

    EXPECT_EQ(Fetch(), "ok");
    EXPECT_EQ(server.opened(), 2);
}

TEST_F(HttpClientCloseTest, NothingClosesWhileARequestIsInFlight) {
    auto& client = Engine::HttpClient::Instance();
    Engine::HttpRequest request("GET", server.Url());
    request.Send();
    // Nothing has been polled since Send, so the request is still in flight; the refused close
    // must leave it able to finish.
    EXPECT_FALSE(client.CloseIdleConnections());
    client.PollUntil([&] { return request.isDone(); });
    EXPECT_EQ(request.text(), "ok");
    EXPECT_TRUE(client.CloseIdleConnections());
    EXPECT_TRUE(server.WaitClosed(1));
}

} // namespace
