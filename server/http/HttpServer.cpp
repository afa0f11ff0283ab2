/*
 * Serves HTTP/1.1 on Boost.Beast with one io_context per thread. The acceptor on the first loop
 * deals sockets round robin to the loops, and a session stays on its loop for life: read and check
 * the header, read the body, run the handler, write the answer, then read the next header or
 * close. Threads share the counters and flag, which are atomic, and the session map, which has a
 * mutex. Listen must set up limits, loops and the busy answer before the threads start; Stop
 * closes through the loops, waits a bounded time, then stops and joins them.
 */
#include "server/http/HttpServer.h"

#include "server/http/BodyInflater.h"

#include "runtime/Ascii.h"

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>

namespace Server {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace bhttp = beast::http;
using tcp = asio::ip::tcp;

// Room for a whole header block plus one read; a body moves on into the request as it is parsed.
constexpr std::size_t kReadBufferBytes = 64 * 1024;
// Size of the one buffer a session uses both for sending files and for draining.
constexpr std::size_t kFileChunkBytes = 64 * 1024;
// After an error answer the rest of the request is read and dropped for a moment, so the client
// sees the answer instead of a reset: up to a whole refused body and this much more.
constexpr std::size_t kLingerBytes = 256 * 1024;
constexpr std::chrono::milliseconds kLingerTime{1000};

const char* Reason(int status) {
    switch (status) {
    case 100: return "Continue";
    case 200: return "OK";
    case 204: return "No Content";
    case 206: return "Partial Content";
    case 304: return "Not Modified";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 408: return "Request Timeout";
    case 409: return "Conflict";
    case 411: return "Length Required";
    case 413: return "Payload Too Large";
    case 414: return "URI Too Long";
    case 415: return "Unsupported Media Type";
    case 416: return "Range Not Satisfiable";
    case 429: return "Too Many Requests";
    case 431: return "Request Header Fields Too Large";
    case 500: return "Internal Server Error";
    case 501: return "Not Implemented";
    case 502: return "Bad Gateway";
    case 503: return "Service Unavailable";
    case 504: return "Gateway Timeout";
    case 505: return "HTTP Version Not Supported";
    default: return "Unknown";
    }
}

// Header texts come from handlers; a line break in one must not start a header of its own.
void AppendClean(std::string& out, std::string_view text) {
    for (const char c : text)
        if (c != '\r' && c != '\n')
            out += c;
}

// The length is passed in rather than taken from what is sent, because a HEAD answer states a body
// it leaves out.
std::string Head(const HttpResponse& response, bool keepAlive, std::uint64_t length) {
    std::string head = "HTTP/1.1 " + std::to_string(response.status) + " " + Reason(response.status) + "\r\n";
    for (const auto& [name, value] : response.headers) {
        AppendClean(head, name);
        head += ": ";
        AppendClean(head, value);
        head += "\r\n";
    }
    head += "Content-Length: " + std::to_string(length) + "\r\n";
    if (!keepAlive)
        head += "Connection: close\r\n";
    head += "\r\n";
    return head;
}

// %XX escapes; in a query's form '+' is a space as well.
std::string PercentDecode(std::string_view text, bool form) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (form && text[i] == '+') {
            out += ' ';
        } else if (text[i] == '%' && i + 2 < text.size() && Runtime::Ascii::HexValue(text[i + 1]) >= 0 &&
                   Runtime::Ascii::HexValue(text[i + 2]) >= 0) {
            // "%41" gives 4 * 16 + 1 = 65, which is 'A'.
            out +=
                static_cast<char>(Runtime::Ascii::HexValue(text[i + 1]) * 16 + Runtime::Ascii::HexValue(text[i + 2]));
            i += 2;
        } else {
            // A '%' without two hex digits after it also lands here, so "%4" and "100%" pass
            // through as written instead of failing the request.
            out += text[i];
        }
    }
    return out;
}

// Splits before decoding, so an escaped %26 or %3D stays inside its name or value. Order and
// duplicates are kept: "a=1&&b" gives ("a", "1") and ("b", "").
std::vector<std::pair<std::string, std::string>> QueryPairs(std::string_view query) {
    std::vector<std::pair<std::string, std::string>> pairs;
    std::size_t start = 0;
    while (start < query.size()) {
        // For the last piece find returns npos, which min turns into the end of the text.
        const std::size_t end = std::min(query.find('&', start), query.size());
        const std::string_view piece = query.substr(start, end - start);
        if (!piece.empty()) {
            const auto eq = piece.find('=');
            pairs.emplace_back(PercentDecode(piece.substr(0, eq), true),
                               eq == std::string_view::npos ? std::string()
                                                            : PercentDecode(piece.substr(eq + 1), true));
        }
        start = end + 1;
    }
    return pairs;
}

// Control bytes other than tab have no place in a header value; a NUL is the classic smuggling
// trick against servers that stop reading at it.
bool CleanValue(std::string_view value) {
    for (const char c : value) {
        // Plain char may be signed; without the cast, bytes from 0x80 up would compare as below
        // 0x20 and UTF-8 values would be refused.
        const auto byte = static_cast<unsigned char>(c);
        if ((byte < 0x20 && byte != '\t') || byte == 0x7f)
            return false;
    }
    return true;
}

// Tells a malformed message from a broken connection by the error's category; bad_value only
// serves as a sample of Beast's HTTP category. end_of_stream and partial_message share it but mean
// that the peer stopped sending, so they get no 400.
bool IsParseError(const beast::error_code& ec) {
    return ec.category() == bhttp::make_error_code(bhttp::error::bad_value).category() &&
           ec != bhttp::error::end_of_stream && ec != bhttp::error::partial_message;
}

// Declared early because the session map in Impl is keyed by this type's pointer.
class Session;

} // namespace

// Sessions hold a plain reference to this, so it must outlive them. The order of members matters:
// the loops come after the map, its mutex and the counters and so are destroyed first, since
// dropping a loop's pending handlers can destroy sessions, whose destructor still uses those
// three.
struct HttpServer::Impl {
    HttpLimits limits;
    Handler handler;
    ErrorPage errorPage;
    int maxConnections = 0;
    std::string busyAnswer;
    // Set once by Stop and not cleared again; sessions look at it between steps.
    std::atomic<bool> stopping{false};
    // Raised in Accept and lowered in ~Session; refused sockets are not counted.
    std::atomic<int> connections{0};
    std::atomic<int> running{0}; // handlers under way
    std::mutex sessionsMutex;
    // Weak, so the map keeps no connection alive; an entry whose session is already being
    // destroyed simply fails to lock.
    std::unordered_map<Session*, std::weak_ptr<Session>> sessions;

    // One loop per thread, each owning the connections it was handed: no loop is shared, so
    // threads never contend for one scheduler's lock nor wake each other to pass work along.
    // The first loop also runs the acceptor.
    std::vector<std::unique_ptr<asio::io_context>> loops;
    // Keep run() from returning while a loop has no connection to serve.
    std::vector<asio::executor_work_guard<asio::io_context::executor_type>> work;
    // Needs no lock: Listen uses it before the threads start, and after that only the first loop
    // does.
    std::size_t nextLoop = 0;
    std::optional<tcp::acceptor> acceptor;
    std::optional<asio::steady_timer> acceptRetry;
    std::vector<std::thread> threads;
    bool stopped = false;

    asio::io_context& AcceptLoop() { return *loops.front(); }

    HttpResponse ErrorAnswer(int status) const {
        HttpResponse response;
        response.status = status;
        if (errorPage)
            errorPage(status, response);
        return response;
    }

    // Runs on a loop thread: decode the body, then the handler; nothing a handler throws reaches the client.
    HttpResponse Run(HttpRequest& request) const {
        HttpResponse response;
        switch (BodyInflater::Decode(request.Header("Content-Encoding"), request.body, limits.maxBodyBytes)) {
        case BodyInflater::Outcome::Ok: break;
        case BodyInflater::Outcome::TooLarge:
            response = ErrorAnswer(413);
            // Ends keep-alive and makes the session linger before it closes; the two outcomes
            // below do not set it here.
            response.close = true;
            return response;
        case BodyInflater::Outcome::Corrupt: return ErrorAnswer(400);
        case BodyInflater::Outcome::UnknownEncoding: return ErrorAnswer(415);
        }
        try {
            handler(request, response);
        } catch (...) {
            // Replaces whatever the handler had filled in before it threw, so no half-built answer
            // goes out.
            response = ErrorAnswer(500);
        }
        return response;
    }

    void Accept();
    void RefuseBusy(tcp::socket socket);
};

namespace {

// One connection, handling one request at a time. Each pending operation holds a shared_ptr to the
// session, so it lives until the last of them is gone. The members need no lock because a single
// thread runs the loop; other threads must post to it, as Close does.
class Session : public std::enable_shared_from_this<Session> {
public:
    Session(HttpServer::Impl& server, tcp::socket socket)
        : mServer(server), mStream(std::move(socket)), mBuffer(kReadBufferBytes) {}

    // Undoes what Accept and Start set up. The erase does no harm if Start never ran and the map
    // has no entry.
    ~Session() {
        // Still open when the connection ended partway through a file.
        if (mFd >= 0)
            ::close(mFd);
        {
            std::lock_guard lock(mServer.sessionsMutex);
            mServer.sessions.erase(this);
        }
        --mServer.connections;
    }

    void Start() {
        beast::error_code ec;
        const auto peer = mStream.socket().remote_endpoint(ec);
        if (!ec) {
            const auto address = peer.address();
            // An IPv4 client reaching an IPv6 socket appears as a mapped address; storing the IPv4
            // form makes the same client read the same either way. If the peer has already gone,
            // mRemote stays empty.
            mRemote = address.is_v6() && address.to_v6().is_v4_mapped()
                          ? asio::ip::make_address_v4(asio::ip::v4_mapped, address.to_v6()).to_string()
                          : address.to_string();
        }
        {
            // Must come before ReadHeader looks at the stopping flag. Stop sets the flag before it
            // sweeps the map, so a session registered too late for the sweep sees the flag
            // instead.
            std::lock_guard lock(mServer.sessionsMutex);
            mServer.sessions.emplace(this, weak_from_this());
        }
        ReadHeader();
    }

    void StartOnItsStrand() {
        asio::post(mStream.get_executor(), [self = shared_from_this()] { self->Start(); });
    }

    // From any thread: ends the connection on its own strand.
    void Close() {
        asio::post(mStream.get_executor(), [self = shared_from_this()] { self->Shutdown(); });
    }

private:
    void ReadHeader() {
        if (mServer.stopping)
            return Shutdown();
        // A Beast parser takes one message, so each request gets a new one. mBuffer is kept, as it
        // may already hold the start of the next request.
        mParser.emplace();
        mParser->header_limit(static_cast<std::uint32_t>(mServer.limits.maxHeaderBytes));
        // The wire's bytes; decoded bytes are counted again while inflating.
        mParser->body_limit(mServer.limits.maxBodyBytes);
        // On a kept-alive connection this also limits the idle wait between two requests.
        mStream.expires_after(mServer.limits.headerTimeout);
        bhttp::async_read_header(mStream, mBuffer, *mParser,
                                 beast::bind_front_handler(&Session::OnHeader, shared_from_this()));
    }

    void OnHeader(beast::error_code ec, std::size_t) {
        // buffer_overflow means that mBuffer filled up before the header ended, so it counts as
        // too large as well.
        if (ec == bhttp::error::header_limit || ec == bhttp::error::buffer_overflow)
            return Fail(431);
        // A Content-Length above the limit is refused on the header alone, without waiting for the
        // body.
        if (ec == bhttp::error::body_limit)
            return Fail(413);
        // A timeout or reset is no parse error, so the connection closes without an answer.
        if (ec)
            return IsParseError(ec) && !mServer.stopping ? Fail(400) : Shutdown();

        const auto& message = mParser->get();
        int lines = 0;
        int hosts = 0;
        for (const auto& field : message) {
            ++lines;
            if (!CleanValue(std::string_view(field.value().data(), field.value().size())))
                return Fail(400);
            if (field.name() == bhttp::field::host)
                ++hosts;
        }
        // header_limit bounds the bytes, not the number of fields, so many short ones are caught
        // here.
        if (lines > mServer.limits.maxHeaderLines)
            return Fail(431);
        // version() is major * 10 + minor, so 11 is HTTP/1.1, which requires a Host. 1.0 may leave
        // it out, but two are refused in either version.
        if (hosts > 1 || (message.version() >= 11 && hosts == 0))
            return Fail(400);
        if (message.version() > 11)
            return Fail(505);
        // A transfer coding other than chunked leaves the body's end unknown.
        if (message.count(bhttp::field::transfer_encoding) > 0 && !mParser->chunked())
            return Fail(400);
        // Without a body the message is complete as soon as its header is parsed.
        if (mParser->is_done())
            return Dispatch();
        // Such a client holds its body back until it sees the interim answer, so the body read
        // starts only after that write. Requests refused above are never told to continue.
        if (beast::iequals(message[bhttp::field::expect], "100-continue")) {
            // Kept in a member because async_write only points at the bytes until it completes.
            mInterim = "HTTP/1.1 100 Continue\r\n\r\n";
            mStream.expires_after(mServer.limits.writeTimeout);
            asio::async_write(mStream, asio::buffer(mInterim),
                              [self = shared_from_this()](beast::error_code writeError, std::size_t) {
                                  if (writeError)
                                      return self->Shutdown();
                                  self->ReadBody();
                              });
            return;
        }
        ReadBody();
    }

    void ReadBody() {
        // One deadline for the whole body: a client trickling it loses the connection.
        mStream.expires_after(mServer.limits.bodyTimeout);
        bhttp::async_read(mStream, mBuffer, *mParser, beast::bind_front_handler(&Session::OnBody, shared_from_this()));
    }

    void OnBody(beast::error_code ec, std::size_t) {
        // A chunked body states no length up front, so it can pass the limit only while it
        // arrives.
        if (ec == bhttp::error::body_limit)
            return Fail(413);
        if (ec)
            return IsParseError(ec) && !mServer.stopping ? Fail(400) : Shutdown();
        Dispatch();
    }

    void Dispatch() {
        // Lifts the read's deadline, so the handler's time does not count against it; Answer sets
        // a new one for the write.
        mStream.expires_never();
        auto message = mParser->release();
        mParser.reset();
        HttpRequest request;
        request.method = std::string(message.method_string());
        // A view into `message`, which must stay alive until path and query are decoded.
        const std::string_view target(message.target().data(), message.target().size());
        const auto q = target.find('?');
        // Split at '?' before decoding, so an escaped %3F stays in the path. A '+' is left alone
        // here, as it means a space only in a query.
        request.path = PercentDecode(target.substr(0, q), false);
        if (q != std::string_view::npos)
            request.query = QueryPairs(target.substr(q + 1));
        request.headers.reserve(8);
        for (const auto& field : message)
            request.headers.emplace_back(std::string(field.name_string()), std::string(field.value()));
        request.body = std::move(message.body());
        request.remoteAddress = mRemote;
        const bool keepAlive = message.keep_alive();
        const bool head = request.method == "HEAD";
        // The last point at which a stop drops the request; once `running` is raised, Stop waits
        // for the handler within its time limit.
        if (mServer.stopping)
            return Shutdown();
        // The handler runs here, on this loop thread: the other threads go on serving every other
        // connection meanwhile, and a request that has not arrived whole holds no thread at all.
        ++mServer.running;
        HttpResponse response = mServer.Run(request);
        --mServer.running;
        Answer(std::move(response), keepAlive, head);
    }

    // Answers a request that may not have been read to its end. Its leftover bytes could not be
    // told from a next request, so the connection must close.
    void Fail(int status) {
        HttpResponse response = mServer.ErrorAnswer(status);
        response.close = true;
        mParser.reset();
        Answer(std::move(response), false, false);
    }

    // Stores the answer in members and starts the first write; OnWrite and WriteNext carry on from
    // there until the last part is out.
    void Answer(HttpResponse response, bool keepAlive, bool head) {
        mKeepAlive = keepAlive && !response.close && !mServer.stopping;
        // Only an answer that sets close itself lingers. When the client asked to close, or the
        // server is stopping, a plain shutdown follows.
        mLingerAfter = response.close;
        // Must be built before the body is cleared below, or the length would be lost.
        mHead = Head(response, mKeepAlive, response.BodyLength());
        mResponse = std::move(response);
        mPart = 0;
        mPartDone = 0;
        if (head) {
            mResponse.body.clear();
        } else if (mResponse.body.size() == 1 && mResponse.body.front().file.empty()) {
            // A small answer goes out in one write.
            mHead += mResponse.body.front().text;
            mResponse.body.clear();
        }
        mStream.expires_after(mServer.limits.writeTimeout);
        asio::async_write(mStream, asio::buffer(mHead),
                          beast::bind_front_handler(&Session::OnWrite, shared_from_this()));
    }

    void OnWrite(beast::error_code ec, std::size_t) {
        if (ec)
            return Shutdown();
        WriteNext();
    }

    // Starts one write and returns; OnWrite calls it again when that write is done. The loop goes
    // round only to step past a finished file part.
    void WriteNext() {
        while (mPart < mResponse.body.size()) {
            const auto& part = mResponse.body[mPart];
            if (part.file.empty()) {
                // Moved on before the write starts; the text itself stays in mResponse, which is
                // not cleared until the last write has completed.
                ++mPart;
                mStream.expires_after(mServer.limits.writeTimeout);
                asio::async_write(mStream, asio::buffer(part.text),
                                  beast::bind_front_handler(&Session::OnWrite, shared_from_this()));
                return;
            }
            if (mPartDone >= part.length) {
                ::close(mFd);
                mFd = -1;
                ++mPart;
                mPartDone = 0;
                continue;
            }
            // Opened for the part's first chunk and kept for the rest.
            if (mFd < 0)
                mFd = ::open(part.file.c_str(), O_RDONLY | O_CLOEXEC);
            // Stays within the part even if the file has grown: with full reads, 150000 bytes go
            // out as 65536, 65536 and 18928, and the next pass closes the file.
            const std::size_t want =
                static_cast<std::size_t>(std::min<std::uint64_t>(kFileChunkBytes, part.length - mPartDone));
            // A failed open leaves the same way as a failed read: the header is already sent, so
            // no error answer can follow. A short read is fine, as mPartDone grows by what came.
            const ssize_t got = mFd < 0 ? -1 : ::pread(mFd, Chunk(), want, static_cast<off_t>(part.offset + mPartDone));
            // The file changed under the answer: the length sent is wrong now, so the connection ends.
            if (got <= 0)
                return Shutdown();
            mPartDone += static_cast<std::uint64_t>(got);
            mStream.expires_after(mServer.limits.writeTimeout);
            asio::async_write(mStream, asio::buffer(Chunk(), static_cast<std::size_t>(got)),
                              beast::bind_front_handler(&Session::OnWrite, shared_from_this()));
            return;
        }
        // Frees the body and the chunk before a wait for the next request that may be long.
        mResponse = HttpResponse();
        mChunk.reset();
        if (mKeepAlive)
            return ReadHeader();
        if (mLingerAfter)
            return Linger();
        Shutdown();
    }

    void Linger() {
        beast::error_code ec;
        // Closes only the sending side, so the client sees the answer end while Drain still reads.
        mStream.socket().shutdown(tcp::socket::shutdown_send, ec);
        // Set once and not for each read, so the whole drain ends in time however slowly the bytes
        // trickle in.
        mStream.expires_after(kLingerTime);
        mLingered = 0;
        Drain();
    }

    void Drain() {
        mStream.async_read_some(
            asio::buffer(Chunk(), kFileChunkBytes), [self = shared_from_this()](beast::error_code ec, std::size_t n) {
                self->mLingered += n;
                if (ec || self->mLingered > self->mServer.limits.maxBodyBytes + kLingerBytes || self->mServer.stopping)
                    return self->Shutdown();
                self->Drain();
            });
    }

    // Thousands of idle connections must not each hold a file-sized buffer.
    char* Chunk() {
        if (!mChunk)
            mChunk = std::make_unique<char[]>(kFileChunkBytes);
        return mChunk.get();
    }

    // Closing makes a pending operation complete with an error, and its handler usually comes here
    // again, so a second call must do no harm; the socket's shutdown error is ignored for that
    // reason.
    void Shutdown() {
        beast::error_code ec;
        mStream.socket().shutdown(tcp::socket::shutdown_both, ec);
        mStream.close();
    }

    HttpServer::Impl& mServer;
    beast::tcp_stream mStream;
    beast::flat_buffer mBuffer;
    // Holds a value from ReadHeader until Dispatch or Fail.
    std::optional<bhttp::request_parser<bhttp::string_body>> mParser;
    std::string mRemote;
    std::string mInterim;
    // Backs the buffer of a pending write, like mResponse and mChunk, so these may change only
    // between writes.
    std::string mHead;
    HttpResponse mResponse;
    bool mKeepAlive = false;
    bool mLingerAfter = false;
    std::size_t mLingered = 0;
    // Index of the body part to send next; mPartDone counts the bytes already read from it when it
    // is a file.
    std::size_t mPart = 0;
    std::uint64_t mPartDone = 0;
    // The current part's open file, or -1 for none.
    int mFd = -1;
    std::unique_ptr<char[]> mChunk; // only while a file is sent or a refused body drained
};

} // namespace

// Keeps one accept pending at a time by calling itself from the handler. The handler runs on the
// first loop, while the new socket belongs to the loop picked here: with three loops, sockets go
// to 0, 1, 2, then 0 again.
void HttpServer::Impl::Accept() {
    asio::io_context& loop = *loops[nextLoop];
    nextLoop = (nextLoop + 1) % loops.size();
    acceptor->async_accept(loop, [this](beast::error_code ec, tcp::socket socket) {
        // Returning without another Accept ends the chain.
        if (stopping || ec == asio::error::operation_aborted)
            return;
        if (ec) {
            // Out of descriptors, most likely: try again shortly instead of spinning.
            acceptRetry->expires_after(std::chrono::milliseconds(50));
            acceptRetry->async_wait([this](beast::error_code waitError) {
                if (!waitError && !stopping)
                    Accept();
            });
            return;
        }
        beast::error_code ignored;
        socket.set_option(tcp::no_delay(true), ignored);
        // Checked and raised on the first loop only, while other threads can only lower it, so the
        // count cannot pass the maximum.
        if (connections.load() >= maxConnections) {
            RefuseBusy(std::move(socket));
        } else {
            // Counted here and not in Start, so connections still queued on their own loop already
            // count towards the limit.
            ++connections;
            // Set up on the connection's own loop, so a burst of connections does not queue
            // behind the accepting thread.
            auto session = std::make_shared<Session>(*this, std::move(socket));
            session->StartOnItsStrand();
        }
        Accept();
    });
}

// The lambda's shared_ptr keeps the socket alive until the write ends. busyAnswer can back many
// writes at once because it does not change after Listen.
void HttpServer::Impl::RefuseBusy(tcp::socket socket) {
    auto refused = std::make_shared<tcp::socket>(std::move(socket));
    asio::async_write(*refused, asio::buffer(busyAnswer), [refused](beast::error_code, std::size_t) {
        beast::error_code ec;
        refused->shutdown(tcp::socket::shutdown_both, ec);
        refused->close(ec);
    });
}

HttpServer::HttpServer(HttpLimits limits, Handler handler, ErrorPage errorPage) : mImpl(std::make_unique<Impl>()) {
    mImpl->limits = limits;
    mImpl->handler = std::move(handler);
    mImpl->errorPage = std::move(errorPage);
}

HttpServer::~HttpServer() { Stop(); }

int HttpServer::Listen(const std::string& address, int port, std::string& error) {
    Impl& impl = *mImpl;
    beast::error_code ec;
    // make_address parses literal addresses and looks up no names, so "localhost" is the one name
    // accepted.
    const auto ip = asio::ip::make_address(address == "localhost" ? "127.0.0.1" : address, ec);
    if (ec) {
        error = "not an IP address: " + address;
        return 0;
    }
    const tcp::endpoint endpoint(ip, static_cast<unsigned short>(port));
    const int threadCount = std::max(impl.limits.threads, 1);
    // The 1 tells asio that a single thread will run each context. There is at least one loop,
    // which AcceptLoop relies on.
    for (int i = 0; i < threadCount; ++i)
        impl.loops.push_back(std::make_unique<asio::io_context>(1));
    impl.acceptor.emplace(impl.AcceptLoop());
    impl.acceptRetry.emplace(impl.AcceptLoop());
    // Each step runs only if the one before it succeeded, so ec keeps the first failure.
    // reuse_address has to be set before bind to have an effect on it.
    impl.acceptor->open(endpoint.protocol(), ec);
    if (!ec)
        impl.acceptor->set_option(asio::socket_base::reuse_address(true), ec);
    if (!ec)
        impl.acceptor->bind(endpoint, ec);
    if (!ec)
        impl.acceptor->listen(asio::socket_base::max_listen_connections, ec);
    if (ec) {
        error = "cannot bind " + address + ":" + std::to_string(port) + " (" + ec.message() + ")";
        return 0;
    }

    // Each connection is a descriptor; keep room for the database and files being served.
    impl.maxConnections = std::max(impl.limits.maxConnections, 1);
    // With a descriptor limit of 1024 and 2000 connections configured, min(2000, 1024 - 96) gives
    // 928; a limit of 100 gives 50.
    rlimit files{};
    if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur != RLIM_INFINITY)
        impl.maxConnections = static_cast<int>(std::min<rlim_t>(
            static_cast<rlim_t>(impl.maxConnections), files.rlim_cur > 128 ? files.rlim_cur - 96 : files.rlim_cur / 2));
    HttpResponse busy = impl.ErrorAnswer(503);
    busy.SetHeader("Retry-After", "1");
    // Built once, so refusing a connection under load does not run the error page again.
    impl.busyAnswer = Head(busy, false, busy.BodyLength()) + busy.BodyText();

    // Guards and the first accept come before the threads, since run() returns at once on a loop
    // without work. No handler can run yet, so calling Accept from this thread is no race.
    for (auto& loop : impl.loops)
        impl.work.push_back(asio::make_work_guard(*loop));
    impl.Accept();
    for (auto& loop : impl.loops)
        impl.threads.emplace_back([&context = *loop] { context.run(); });
    // Asks the socket, because port 0 lets the system choose one.
    return impl.acceptor->local_endpoint().port();
}

bool HttpServer::Stopping() const { return mImpl->stopping; }

// Must not be called from a handler: a loop thread cannot join itself. The wait in the middle
// lasts at most 300 * 5 ms = 1.5 s and is skipped when Listen started no threads.
void HttpServer::Stop() {
    Impl& impl = *mImpl;
    // The destructor calls Stop again after an explicit one and must find nothing left to do.
    if (impl.stopped)
        return;
    impl.stopped = true;
    impl.stopping = true;
    // Posted because the acceptor and its timer are used on the first loop and are not made for
    // use from two threads at once.
    if (impl.acceptor)
        asio::post(impl.AcceptLoop(), [&impl] {
            beast::error_code ec;
            impl.acceptor->close(ec);
            impl.acceptRetry->cancel();
        });
    // Declared outside the lock's scope: releasing a last reference runs ~Session, which takes the
    // same mutex and would deadlock under it.
    std::vector<std::shared_ptr<Session>> open;
    {
        std::lock_guard lock(impl.sessionsMutex);
        for (auto& [raw, weak] : impl.sessions)
            if (auto session = weak.lock())
                open.push_back(std::move(session));
    }
    for (auto& session : open)
        session->Close();
    // These references must go before the wait, or the connection count could not reach zero.
    open.clear();
    // Handlers under way finish (what they were answered for is committed); requests not started
    // are dropped. The wait is bounded: a stop must not hang on one handler.
    for (int i = 0; i < 300 && (impl.running.load() > 0 || impl.connections.load() > 0) && !impl.threads.empty(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // stop() makes run() return even with operations pending; their handlers, and the sessions
    // they hold, go when the loops are destroyed.
    impl.work.clear();
    for (auto& loop : impl.loops)
        loop->stop();
    for (auto& thread : impl.threads)
        thread.join();
    impl.threads.clear();
}

} // namespace Server
