#pragma once

#include <chrono>
#include <cstddef>

namespace Server {

// What one client may cost the HTTP engine. Slow and idle clients hold a socket and a bounded
// buffer, never a thread: threads only run requests that arrived whole.
struct HttpLimits {
    std::size_t maxHeaderBytes = 16 * 1024; // request line and header block
    int maxHeaderLines = 100;
    std::size_t maxBodyBytes = 1 << 20;            // after any content decoding
    std::chrono::milliseconds headerTimeout{5000}; // a whole header block, also between keep-alive requests
    std::chrono::milliseconds bodyTimeout{15000};  // a whole body
    std::chrono::milliseconds writeTimeout{15000}; // each piece of an answer
    int maxConnections = 4096;                     // past this, new connections are answered 503 and closed
    int threads = 16;                              // run the event loop and the handlers
};

} // namespace Server
