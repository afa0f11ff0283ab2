#pragma once

#include "server/http/HttpLimits.h"
#include "server/http/HttpRequest.h"
#include "server/http/HttpResponse.h"

#include <functional>
#include <memory>
#include <string>

namespace Server {

// The HTTP/1.1 engine: a few event-loop threads own every socket (reading, parsing, timeouts,
// writing), and a worker pool runs the handler for requests that arrived whole. Strict about what
// request smuggling needs: conflicting lengths, a length beside chunked, control bytes in a header
// and HTTP/1.1 without Host answer 400.
class HttpServer {
public:
    using Handler = std::function<void(HttpRequest&, HttpResponse&)>;
    // Fills the body of an answer the engine gives itself (400, 413, 431, 500, 503, ...).
    using ErrorPage = std::function<void(int status, HttpResponse&)>;

    HttpServer(HttpLimits limits, Handler handler, ErrorPage errorPage);
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // Binds and starts serving; returns the bound port, or 0 with `error` set.
    int Listen(const std::string& address, int port, std::string& error);
    // Closes every connection, lets running handlers finish, drops requests not yet started.
    void Stop();
    bool Stopping() const;

    struct Impl; // the engine's state, in the .cpp

private:
    std::unique_ptr<Impl> mImpl;
};

} // namespace Server
