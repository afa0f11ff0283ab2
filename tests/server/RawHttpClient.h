#pragma once

#include <chrono>
#include <string>

namespace ServerTests {

// A loopback TCP client that sends exactly the bytes it is given, for requests no HTTP library
// would write.
class RawHttpClient {
public:
    explicit RawHttpClient(int port);
    ~RawHttpClient();
    RawHttpClient(const RawHttpClient&) = delete;
    RawHttpClient& operator=(const RawHttpClient&) = delete;

    bool Connected() const { return mFd >= 0; }
    bool Send(const std::string& bytes);
    // Reads until the server closes the connection or `wait` passes without a byte.
    std::string ReadUntilClosed(std::chrono::milliseconds wait = std::chrono::seconds(5));
    // Reads one answer's head and its Content-Length body (none for an answer to HEAD); empty when
    // the connection ended first.
    std::string ReadAnswer(std::chrono::milliseconds wait = std::chrono::seconds(5), bool toHead = false);
    // True once the server has closed its side (a read gives end of stream or a reset).
    bool ClosedByServer(std::chrono::milliseconds wait);

    // "HTTP/1.1 431 ..." -> 431; 0 for no answer.
    static int Status(const std::string& answer);

private:
    int mFd = -1;
    std::string mPending;
};

} // namespace ServerTests
