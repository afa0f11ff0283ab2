/*
 * Routes requests through one catch-all handler into Serve, which logs them, looks up the handler
 * for the path and shapes the response from its Reply. Serve runs on the server's threads while
 * the test thread registers handlers and reads the log, so both sides take mMutex. Waiting replies
 * sleep on mStopped, which the destructor signals so that they end early and the thread can be
 * joined.
 */
#include "tests/harness/LocalHttpServer.h"

#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <strings.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>

namespace Testing {

std::string LocalHttpServer::Request::Header(std::string_view name) const {
    for (const auto& [key, value] : headers) {
        // Comparing the sizes first rules out prefix matches and keeps strncasecmp inside `name`,
        // which need not end in a null. The first match wins when a header is repeated.
        if (key.size() == name.size() && ::strncasecmp(key.data(), name.data(), name.size()) == 0) {
            return value;
        }
    }
    return {};
}

LocalHttpServer::LocalHttpServer() : mServer(std::make_unique<httplib::Server>()) {
    // A delayed or held reply occupies its worker, so several workers are needed to keep answering
    // other requests meanwhile.
    mServer->new_task_queue = [] { return new httplib::ThreadPool(8); };
    // One request per connection: a kept-alive connection would hold the stop for seconds.
    mServer->set_keep_alive_max_count(1);
    auto route = [this](const httplib::Request& in, httplib::Response& out) {
        Request request;
        request.method = in.method;
        request.path = in.path;
        // The query is cut from the raw target, so its percent escapes stay as sent: /a?b=%20 is
        // kept as b=%20.
        if (auto q = in.target.find('?'); q != std::string::npos) {
            request.query = in.target.substr(q + 1);
        }
        request.body = in.body;
        for (const auto& [key, value] : in.headers) {
            request.headers.emplace_back(key, value);
        }
        Serve(request, &out);
    };
    mServer->Get(".*", route);
    mServer->Post(".*", route);
    mServer->Put(".*", route);
    mServer->Delete(".*", route);
    mServer->Patch(".*", route);
    // Binding happens before the thread starts, so the port is known by the time the constructor
    // returns.
    mPort = mServer->bind_to_any_port("127.0.0.1");
    // The socket listens from here on; connections wait in its queue until the thread accepts.
    mThread = std::thread([this] { mServer->listen_after_bind(); });
    // stop() does nothing until the accept loop runs, so a server destroyed straight after
    // construction would otherwise wait in accept for ever.
    for (int i = 0; i < 50000 && !mServer->is_running(); ++i) {
        // The cap of 50000 sleeps of 100 microseconds ends the wait after about five seconds or
        // somewhat more.
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
}

LocalHttpServer::~LocalHttpServer() {
    {
        // The flag is set under the lock because a waiter that has just tested it, but is not yet
        // asleep, would otherwise miss the notification.
        std::lock_guard lock(mMutex);
        mStopping = true;
    }
    mStopped.notify_all();
    mServer->stop();
    if (mThread.joinable()) {
        mThread.join();
    }
}

std::string LocalHttpServer::Url(std::string_view path) const {
    return "http://127.0.0.1:" + std::to_string(mPort) + std::string(path);
}

void LocalHttpServer::Handle(const std::string& path, Handler handler) {
    std::lock_guard lock(mMutex);
    // A second call for the same path replaces the handler; a request already being served goes on
    // with its own copy.
    mHandlers[path] = std::move(handler);
}

void LocalHttpServer::Answer(const std::string& path, Reply reply) {
    Handle(path, [reply](const Request&) { return reply; });
}

std::vector<LocalHttpServer::Request> LocalHttpServer::requests() const {
    std::lock_guard lock(mMutex);
    return mLog;
}

std::size_t LocalHttpServer::RequestCount(std::string_view path) const {
    std::lock_guard lock(mMutex);
    std::size_t n = 0;
    for (const auto& r : mLog) {
        n += r.path == path ? 1 : 0;
    }
    return n;
}

void LocalHttpServer::Serve(const Request& request, void* response) {
    auto& out = *static_cast<httplib::Response*>(response);
    Handler handler;
    {
        // The handler is copied out and the lock released before it runs. It may therefore call
        // Handle or requests() itself, which would deadlock on this non-recursive mutex otherwise.
        std::lock_guard lock(mMutex);
        // Logging comes before the lookup, so requests that end in 404 or are held open are
        // counted too.
        mLog.push_back(request);
        if (auto it = mHandlers.find(request.path); it != mHandlers.end()) {
            handler = it->second;
        }
    }
    if (!handler) {
        out.status = 404;
        out.set_content("not found", "text/plain");
        return;
    }
    Reply reply = handler(request);
    if (reply.mode == Reply::Mode::NeverAnswer || reply.delayMs > 0) {
        std::unique_lock lock(mMutex);
        if (reply.mode == Reply::Mode::NeverAnswer) {
            mStopped.wait(lock, [this] { return mStopping; });
        } else {
            mStopped.wait_for(lock, std::chrono::milliseconds(reply.delayMs), [this] { return mStopping; });
        }
        // The timed wait ends either by the delay or by the stop, and this test tells them apart.
        if (mStopping) {
            out.status = 503;
            return;
        }
    }
    out.status = reply.status;
    for (const auto& [key, value] : reply.headers) {
        out.set_header(key, value);
    }
    if (reply.mode == Reply::Mode::DropConnection) {
        // The provider runs after Serve has returned and `reply` is gone, so the body is kept
        // alive by the shared pointer.
        auto body = std::make_shared<std::string>(reply.body);
        out.set_content_provider(body->size(), reply.contentType,
                                 [body](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                     // A 10-byte body sends 5 bytes at offset 0, then the next
                                     // call arrives with offset 5 and fails. A one-byte body is
                                     // cut off before anything is sent.
                                     if (offset == 0 && body->size() > 1) {
                                         sink.write(body->data(), body->size() / 2);
                                         return true;
                                     }
                                     return false; // closes the connection short of the announced length
                                 });
        return;
    }
    if (reply.pieces > 1 && reply.body.size() > 1) {
        auto body = std::make_shared<std::string>(reply.body);
        // Rounds up, so 10 bytes in 3 pieces go out as 4, 4 and 2. Short bodies can take fewer
        // pieces than asked: 5 bytes in 4 pieces go as 2, 2 and 1.
        std::size_t pieceSize =
            (body->size() + static_cast<std::size_t>(reply.pieces) - 1) / static_cast<std::size_t>(reply.pieces);
        int pause = reply.pieceDelayMs;
        out.set_content_provider(
            body->size(), reply.contentType,
            [this, body, pieceSize, pause](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                if (offset > 0 && pause > 0) {
                    std::unique_lock lock(mMutex);
                    // True here means the server is stopping, so the download is abandoned instead
                    // of delaying the join.
                    if (mStopped.wait_for(lock, std::chrono::milliseconds(pause), [this] { return mStopping; })) {
                        return false;
                    }
                }
                sink.write(body->data() + offset, std::min(pieceSize, body->size() - offset));
                return true;
            });
        return;
    }
    out.set_content(reply.body, reply.contentType);
}

int LocalHttpServer::UnusedPort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port, which getsockname then reads back. The socket is
    // bound but not set to listen, and the result stays 0 if a call fails.
    addr.sin_port = 0;
    socklen_t len = sizeof addr;
    int port = 0;
    if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) == 0) {
        port = ntohs(addr.sin_port);
    }
    if (fd >= 0) {
        ::close(fd);
    }
    return port;
}

} // namespace Testing
