/*
 * Drives one blocking loopback socket for tests that need control over the raw bytes of a request.
 * The constructor connects, Send writes, and the readers poll before each recv so that a silent
 * server can't hang a test. ReadAnswer keeps bytes beyond the current answer in mPending, where
 * the next ReadAnswer or ReadUntilClosed picks them up. The wait applies to each poll, not to the
 * whole call, so a server that keeps sending can stretch it.
 */
#include "RawHttpClient.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace ServerTests {

RawHttpClient::RawHttpClient(int port) {
    mFd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (mFd < 0)
        return;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // A failed connect resets mFd to -1, the state that the other methods and the destructor test
    // for.
    if (::connect(mFd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
        ::close(mFd);
        mFd = -1;
    }
}

RawHttpClient::~RawHttpClient() {
    if (mFd >= 0)
        ::close(mFd);
}

bool RawHttpClient::Send(const std::string& bytes) {
    std::size_t sent = 0;
    while (mFd >= 0 && sent < bytes.size()) {
        // send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a write to a
        // closed connection into an error instead of a SIGPIPE that would end the test process.
        const ssize_t n = ::send(mFd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        sent += static_cast<std::size_t>(n);
    }
    return mFd >= 0;
}

std::string RawHttpClient::ReadUntilClosed(std::chrono::milliseconds wait) {
    std::string out = std::move(mPending);
    mPending.clear();
    char buffer[16 * 1024];
    while (mFd >= 0) {
        pollfd p{mFd, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(wait.count())) <= 0)
            break;
        const ssize_t n = ::recv(mFd, buffer, sizeof(buffer), 0);
        if (n <= 0)
            break;
        out.append(buffer, static_cast<std::size_t>(n));
    }
    return out;
}

std::string RawHttpClient::ReadAnswer(std::chrono::milliseconds wait, bool toHead) {
    std::string& data = mPending;
    char buffer[16 * 1024];
    // Gives the size of the first whole answer in the buffer, or 0 while it is incomplete. A
    // 34-byte head with "Content-Length: 5" needs 34 + 4 + 5 = 43 bytes.
    auto complete = [&]() -> std::size_t {
        const auto end = data.find("\r\n\r\n");
        if (end == std::string::npos)
            return 0;
        std::size_t length = 0;
        const std::string head = data.substr(0, end);
        for (const char* name : {"Content-Length: ", "content-length: "}) {
            // An answer to HEAD may state a length without sending a body, so counting it would
            // wait for bytes that never come.
            if (toHead)
                break;
            const auto at = head.find(name);
            if (at != std::string::npos)
                length = std::strtoull(head.c_str() + at + std::strlen(name), nullptr, 10);
        }
        return data.size() >= end + 4 + length ? end + 4 + length : 0;
    };
    while (complete() == 0 && mFd >= 0) {
        pollfd p{mFd, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(wait.count())) <= 0)
            return {};
        const ssize_t n = ::recv(mFd, buffer, sizeof(buffer), 0);
        if (n <= 0)
            return {};
        data.append(buffer, static_cast<std::size_t>(n));
    }
    const std::size_t size = complete();
    std::string answer = data.substr(0, size);
    data.erase(0, size);
    return answer;
}

bool RawHttpClient::ClosedByServer(std::chrono::milliseconds wait) {
    char buffer[4096];
    while (mFd >= 0) {
        pollfd p{mFd, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(wait.count())) <= 0)
            return false;
        // Bytes that arrive before the close are thrown away, so read any answer that matters
        // first.
        const ssize_t n = ::recv(mFd, buffer, sizeof(buffer), 0);
        if (n <= 0)
            return true;
    }
    return true;
}

int RawHttpClient::Status(const std::string& answer) {
    if (answer.rfind("HTTP/1.", 0) != 0 || answer.size() < 12)
        return 0;
    // The status starts at offset 9, after "HTTP/1.1 ", and its three digits explain the minimum
    // size of 12.
    return std::atoi(answer.c_str() + 9);
}

} // namespace ServerTests
