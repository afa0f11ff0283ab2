#pragma once

#include "server/BackendOptions.h"
#include "server/Outcome.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <mutex>
#include <string>

namespace Server {

class Store;

// The backend service stand-in on one HTTP port: the Client and Profile APIs, the content server,
// the analytics collection endpoint, the live-stream lobby and, on loopback with the test flag,
// fault injection. Start and Stop may be called from any thread.
class BackendServer {
public:
    explicit BackendServer(BackendOptions options);
    ~BackendServer();
    BackendServer(const BackendServer&) = delete;
    BackendServer& operator=(const BackendServer&) = delete;

    // The bound port, or why the server could not start.
    Outcome<int> Start();
    void Stop();
    bool IsRunning() const;
    int Port() const;
    // "http://127.0.0.1:<port>" while running.
    std::string BaseUrl() const;

    // Seeds the running server's database; see docs/backend-server.md for the document's shape.
    Outcome<nlohmann::json> ApplySeed(const nlohmann::json& seed);
    // The storage, for tests and tools that inspect what the service recorded; null when stopped.
    Store* GetStore();

    static bool IsLoopback(const std::string& address);

private:
    struct Impl;

    mutable std::mutex mMutex;
    BackendOptions mOptions;
    std::unique_ptr<Impl> mImpl;
};

} // namespace Server
