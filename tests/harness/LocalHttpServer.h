#pragma once
// A throwaway HTTP server on 127.0.0.1 at a free port, answering on its own threads as the
// test tells it to, and keeping a log of what it was asked.

#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace httplib {
class Server;
}

namespace Testing {

class LocalHttpServer {
public:
    struct Request {
        std::string method;
        std::string path;  // without the query
        std::string query; // as sent, without "?"
        std::string body;
        std::vector<std::pair<std::string, std::string>> headers;
        std::string Header(std::string_view name) const; // any letter case; empty when absent
    };

    struct Reply {
        enum class Mode {
            Answer,         // status, headers and body, after `delayMs`
            NeverAnswer,    // holds the connection open until the server stops
            DropConnection, // announces the whole body, sends half of it, then closes
        };
        int status = 200;
        std::string body;
        std::string contentType = "text/plain";
        std::vector<std::pair<std::string, std::string>> headers;
        int delayMs = 0;
        // The body in this many pieces with a pause before each after the first, so a
        // client sees the download progress.
        int pieces = 1;
        int pieceDelayMs = 0;
        Mode mode = Mode::Answer;
    };

    using Handler = std::function<Reply(const Request&)>;

    LocalHttpServer();
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    int port() const { return mPort; }
    // "http://127.0.0.1:<port>" followed by `path`.
    std::string Url(std::string_view path) const;

    // Paths match exactly (without the query); an unknown path answers 404.
    void Handle(const std::string& path, Handler handler);
    void Answer(const std::string& path, Reply reply);

    std::vector<Request> requests() const;
    std::size_t RequestCount(std::string_view path) const;

    // A loopback port with nothing listening on it, for refused connections.
    static int UnusedPort();

private:
    void Serve(const Request& request, void* response);

    std::unique_ptr<httplib::Server> mServer;
    std::thread mThread;
    int mPort = 0;
    mutable std::mutex mMutex;
    std::condition_variable mStopped;
    bool mStopping = false;
    std::map<std::string, Handler> mHandlers;
    std::vector<Request> mLog;
};

} // namespace Testing
