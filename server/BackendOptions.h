#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace Server {

struct BackendOptions {
    int port = 0; // 0: any free port
    std::string bindAddress = "127.0.0.1";
    std::string dbPath;        // SQLite file; created when missing
    std::string contentDir;    // the content server's tree; empty serves nothing
    std::string titleDataFile; // JSON object key -> text, merged into title data at start
    bool testFaults = false;   // fault-injection routes; refused unless bound to loopback
    std::string titleId;       // empty accepts any TitleId in login requests
    std::chrono::seconds sessionLifetime = std::chrono::hours(24);
    std::size_t maxBodyBytes = 1 << 20; // after decoding a gzip or deflate body
    int threads = 16;                   // run the event loop and the handlers; idle and slow connections hold none
    int maxConnections = 4096;          // past it new connections are answered 503
    std::chrono::milliseconds headerTimeout{5000}; // a request's whole header block, and keep-alive idle time
    std::chrono::milliseconds bodyTimeout{15000};  // a request's whole body
    std::string publicBaseUrl; // base of content addresses; empty: http://<bind>:<port>. Never the Host header.
    std::function<std::int64_t()> clockMs; // Unix milliseconds; empty: the runtime's wall clock
    std::string callLogFile;               // a JSON line per Client/Profile call, credentials as digests; empty: none
};

} // namespace Server
