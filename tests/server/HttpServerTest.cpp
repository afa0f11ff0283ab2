/*
 * Drives HttpServer over real loopback connections with handwritten request bytes, so malformed,
 * partial and pipelined input reaches it exactly as typed. The fixture's handler echoes what the
 * server parsed, and its error callback writes a recognisable body, so the answer tells which of
 * the two produced it. A shared counter shows whether a request got as far as the handler. Each
 * test calls Start first, with its own limits where it needs them, because the port is unknown
 * until then.
 */
#include "server/http/HttpServer.h"

#include "RawHttpClient.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

using ServerTests::RawHttpClient;
using namespace std::chrono_literals;

// windowBits picks the wrapper as zlib defines it: 16 + MAX_WBITS gives gzip, MAX_WBITS a zlib
// header, and a negative value a raw deflate stream.
std::string Compress(const std::string& text, int windowBits) {
    z_stream stream{};
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, windowBits, 9, Z_DEFAULT_STRATEGY);
    // The buffer covers deflateBound's worst case, so a single deflate call with Z_FINISH can
    // complete the stream; the unused tail is cut off afterwards by total_out.
    std::string out(deflateBound(&stream, text.size()) + 32, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    stream.avail_in = static_cast<uInt>(text.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

// extraHeaders is pasted in as it stands, so each header in it must carry its own CRLF.
// Content-Length always matches the body given here; tests that need a wrong length write the
// request by hand.
std::string Post(const std::string& path, const std::string& body, const std::string& extraHeaders = "") {
    return "POST " + path + " HTTP/1.1\r\nHost: t\r\n" + extraHeaders +
           "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

// Cuts after the first blank line. An answer without one gives an empty string, the same as an
// answer with an empty body, so callers check the status as well where that matters.
std::string BodyOf(const std::string& answer) {
    const auto end = answer.find("\r\n\r\n");
    return end == std::string::npos ? std::string() : answer.substr(end + 4);
}

class HttpServerTest : public ::testing::Test {
protected:
    void Start(Server::HttpLimits limits = {}) {
        mServer = std::make_unique<Server::HttpServer>(
            limits,
            [this](Server::HttpRequest& req, Server::HttpResponse& res) {
                // Counted before any branch, so even a request that ends in a throw is included.
                ++mHandled;
                if (req.path == "/throw")
                    throw std::runtime_error("secret internal detail");
                if (req.path == "/slow") {
                    // The two flags bracket the sleep: a test can wait until the handler is inside
                    // it, and later see whether it ran to its end.
                    mSlowStarted = true;
                    std::this_thread::sleep_for(200ms);
                    mSlowFinished = true;
                }
                std::string query;
                for (const auto& [key, value] : req.query)
                    query += "[" + key + "=" + value + "]";
                // The space after the path is written even without query or body, which is why
                // expected texts such as "GET /a " end in one.
                res.SetContent(req.method + " " + req.path + " " + query + req.body, "text/plain");
            },
            [](int status, Server::HttpResponse& res) {
                res.SetContent("engine answer " + std::to_string(status), "text/plain");
            });
        std::string error;
        // Port 0 lets the system choose a free port. A failed assertion here only leaves Start,
        // not the test that called it.
        mPort = mServer->Listen("127.0.0.1", 0, error);
        ASSERT_GT(mPort, 0) << error;
    }

    // One request on a fresh connection; the answer, or empty when the server closed without one.
    std::string Exchange(const std::string& request) {
        RawHttpClient client(mPort);
        EXPECT_TRUE(client.Connected());
        client.Send(request);
        return client.ReadAnswer();
    }

    std::unique_ptr<Server::HttpServer> mServer;
    int mPort = 0;
    // Atomic because the handler runs on the server's threads while the test thread reads these.
    std::atomic<int> mHandled{0};
    std::atomic<bool> mSlowStarted{false};
    std::atomic<bool> mSlowFinished{false};
};

TEST_F(HttpServerTest, AmbiguousOrOversizedRequestsAreRefusedBeforeAnyHandler) {
    Start();
    // The Host line counts too: 100 extra lines make 101 and are refused, 99 make exactly 100 and
    // pass.
    std::string manyLines, hundredLines;
    for (int i = 0; i < 100; ++i)
        manyLines += "X-" + std::to_string(i) + ": v\r\n";
    for (int i = 0; i < 99; ++i)
        hundredLines += "X-" + std::to_string(i) + ": v\r\n";
    std::string tinyHeaders;
    for (int i = 0; i < 20'000; ++i)
        tinyHeaders += "a:b\r\n";
    // The NUL case is joined from pieces because a plain literal would be cut at the NUL when
    // turned into a string. The chunked case sends only its size line: hexadecimal 200000 is 2
    // MiB, and the refusal has to come without any chunk data.
    struct Case {
        const char* what;
        std::string request;
        int status;
    } cases[] = {
        {"two different lengths", "POST /e HTTP/1.1\r\nHost: t\r\nContent-Length: 3\r\nContent-Length: 4\r\n\r\nabcd",
         400},
        {"length beside chunked",
         "POST /e HTTP/1.1\r\nHost: t\r\nContent-Length: 3\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n0\r\n\r\n",
         400},
        {"chunked then length",
         "POST /e HTTP/1.1\r\nHost: t\r\nTransfer-Encoding: chunked\r\nContent-Length: 3\r\n\r\n3\r\nabc\r\n0\r\n\r\n",
         400},
        {"a transfer coding that is not chunked", "POST /e HTTP/1.1\r\nHost: t\r\nTransfer-Encoding: gzip\r\n\r\n",
         400},
        {"NUL in a header value", std::string("GET /e HTTP/1.1\r\nHost: t\r\nX-A: a") + '\0' + "b\r\n\r\n", 400},
        {"HTTP/1.1 without Host", "GET /e HTTP/1.1\r\nX-A: a\r\n\r\n", 400},
        {"two Host headers", "GET /e HTTP/1.1\r\nHost: a\r\nHost: b\r\n\r\n", 400},
        {"101 header lines", "GET /e HTTP/1.1\r\nHost: t\r\n" + manyLines + "\r\n", 431},
        {"one header past 16 KiB", "GET /e HTTP/1.1\r\nHost: t\r\nX-Big: " + std::string(17 * 1024, 'x') + "\r\n\r\n",
         431},
        {"a flood of short headers", "GET /e HTTP/1.1\r\nHost: t\r\n" + tinyHeaders + "\r\n", 431},
        {"a body announced past the limit, never sent",
         "POST /e HTTP/1.1\r\nHost: t\r\nContent-Length: 9000000000\r\n\r\n", 413},
        {"a chunked body past the limit", "POST /e HTTP/1.1\r\nHost: t\r\nTransfer-Encoding: chunked\r\n\r\n200000\r\n",
         413},
        {"an encoding nobody decodes", Post("/e", "abc", "Content-Encoding: br\r\n"), 415},
    };
    for (const auto& c : cases) {
        const std::string answer = Exchange(c.request);
        EXPECT_EQ(RawHttpClient::Status(answer), c.status) << c.what << ": " << answer.substr(0, 60);
        EXPECT_NE(BodyOf(answer).find("engine answer"), std::string::npos) << c.what;
    }
    // Has to stand before the accepted requests below, which do reach the handler and raise the
    // count.
    EXPECT_EQ(mHandled.load(), 0);

    // At the limits, and without Host on HTTP/1.0, requests go through.
    EXPECT_EQ(RawHttpClient::Status(Exchange("GET /e HTTP/1.1\r\nHost: t\r\n" + hundredLines + "\r\n")), 200);
    EXPECT_EQ(RawHttpClient::Status(Exchange("GET /e HTTP/1.0\r\n\r\n")), 200);
    EXPECT_EQ(RawHttpClient::Status(Exchange(Post("/e", std::string(1 << 20, 'x')))), 200);
}

TEST_F(HttpServerTest, CompressedBodiesAreLimitedByTheirDecodedSize) {
    Server::HttpLimits limits;
    limits.maxBodyBytes = 64 * 1024;
    Start(limits);
    const std::string bomb = Compress(std::string(20 * 1024 * 1024, '\0'), 16 + MAX_WBITS);
    // Makes sure the compressed body itself fits the limit, so the 413 that follows can only come
    // from the 20 MiB it decodes to.
    ASSERT_LT(bomb.size(), limits.maxBodyBytes);
    EXPECT_EQ(RawHttpClient::Status(Exchange(Post("/e", bomb, "Content-Encoding: gzip\r\n"))), 413);
    EXPECT_EQ(mHandled.load(), 0);

    // Exactly 65536 decoded bytes pass; the case that adds "!" decodes to 65537 and is refused.
    const std::string just = std::string(limits.maxBodyBytes, 'j');
    // "deflate" is expected to work with and without the zlib wrapper, and the encoding name in
    // capitals too. The truncated case keeps 8 bytes, less than the 10-byte gzip header. An empty
    // `seen` means the body is not compared.
    struct Case {
        const char* encoding;
        std::string body;
        int status;
        std::string seen;
    } cases[] = {
        {"gzip", Compress("hello", 16 + MAX_WBITS), 200, "POST /e hello"},
        {"deflate", Compress("zlib wrapped", MAX_WBITS), 200, "POST /e zlib wrapped"},
        {"deflate", Compress("raw stream", -MAX_WBITS), 200, "POST /e raw stream"},
        {"GZIP", Compress(just, 16 + MAX_WBITS), 200, "POST /e " + just},
        {"gzip", Compress(just + "!", 16 + MAX_WBITS), 413, ""},
        {"gzip", "not gzip at all", 400, ""},
        {"gzip", Compress("cut short", 16 + MAX_WBITS).substr(0, 8), 400, ""},
    };
    for (const auto& c : cases) {
        const std::string answer =
            Exchange(Post("/e", c.body, std::string("Content-Encoding: ") + c.encoding + "\r\n"));
        EXPECT_EQ(RawHttpClient::Status(answer), c.status) << c.encoding << " " << c.seen.substr(0, 20);
        if (!c.seen.empty()) {
            EXPECT_EQ(BodyOf(answer), c.seen);
        }
    }
}

TEST_F(HttpServerTest, OneConnectionCarriesKeepAlivePipelinedHeadAndContinueRequests) {
    Start();
    RawHttpClient client(mPort);
    // Both requests leave in one send, and the answers must come back in the order asked.
    client.Send("GET /a HTTP/1.1\r\nHost: t\r\n\r\nGET /b HTTP/1.1\r\nHost: t\r\n\r\n");
    EXPECT_EQ(BodyOf(client.ReadAnswer()), "GET /a ");
    EXPECT_EQ(BodyOf(client.ReadAnswer()), "GET /b ");

    client.Send("HEAD /c HTTP/1.1\r\nHost: t\r\n\r\n");
    const std::string head = client.ReadAnswer(5s, true);
    EXPECT_EQ(RawHttpClient::Status(head), 200);
    // The length is the one the echoed text "HEAD /c " would have, 8 characters, although no body
    // follows.
    EXPECT_NE(head.find("Content-Length: 8\r\n"), std::string::npos) << head;
    EXPECT_EQ(BodyOf(head), "");

    client.Send("POST /d HTTP/1.1\r\nHost: t\r\nExpect: 100-continue\r\nContent-Length: 4\r\n\r\n");
    // The interim 100 has to arrive while the body is still unsent; the final answer to the same
    // request comes only after it.
    EXPECT_EQ(RawHttpClient::Status(client.ReadAnswer()), 100);
    client.Send("body");
    EXPECT_EQ(BodyOf(client.ReadAnswer()), "POST /d body");

    // The path is percent-decoded; the query is split into pairs, '+' a space there only.
    client.Send("GET /x%20y+z?q=%20a+b&q=2&flag&=v HTTP/1.1\r\nHost: t\r\nConnection: close\r\n\r\n");
    const std::string last = client.ReadAnswer();
    // A repeated key keeps both values in order, "flag" without '=' gets an empty value, and "=v"
    // keeps its empty key.
    EXPECT_EQ(BodyOf(last), "GET /x y+z [q= a b][q=2][flag=][=v]");
    EXPECT_NE(last.find("Connection: close"), std::string::npos);
    EXPECT_TRUE(client.ClosedByServer(2s));
}

TEST_F(HttpServerTest, AHandlersExceptionAnswers500WithoutItsText) {
    Start();
    const std::string answer = Exchange("GET /throw HTTP/1.1\r\nHost: t\r\n\r\n");
    EXPECT_EQ(RawHttpClient::Status(answer), 500);
    EXPECT_EQ(BodyOf(answer), "engine answer 500");
    EXPECT_EQ(answer.find("secret"), std::string::npos);
    // A later request still succeeds, so the exception ended neither the server nor its ability to
    // handle requests.
    EXPECT_EQ(RawHttpClient::Status(Exchange("GET /after HTTP/1.1\r\nHost: t\r\n\r\n")), 200);
}

TEST_F(HttpServerTest, SlowAndIdleClientsHoldNoWorkerAndAreClosedByTheDeadlines) {
    Server::HttpLimits limits;
    // Two threads face 201 stalled connections, so the request below could not be answered if a
    // waiting client occupied a thread.
    limits.threads = 2;
    limits.headerTimeout = 300ms;
    limits.bodyTimeout = 300ms;
    Start(limits);
    std::vector<std::unique_ptr<RawHttpClient>> idle, slow;
    for (int i = 0; i < 100; ++i) {
        idle.push_back(std::make_unique<RawHttpClient>(mPort));
        slow.push_back(std::make_unique<RawHttpClient>(mPort));
        // The blank line that ends the headers is never sent, which leaves these to the header
        // deadline.
        slow.back()->Send("POST /e HTTP/1.1\r\nHost: t\r\n");
    }
    auto trickler = std::make_unique<RawHttpClient>(mPort);
    // Announces 100 bytes and sends 4, so the headers are complete and the body deadline applies.
    trickler->Send("POST /e HTTP/1.1\r\nHost: t\r\nContent-Length: 100\r\n\r\n0123");

    EXPECT_EQ(RawHttpClient::Status(Exchange("GET /meanwhile HTTP/1.1\r\nHost: t\r\n\r\n")), 200);

    // A header trickled a byte at a time still has one deadline for the whole block.
    RawHttpClient loris(mPort);
    bool closed = false;
    // 234 bytes at up to 20 ms each would take over 4 seconds, far beyond the 300 ms limit. A
    // deadline renewed by each byte would never expire here.
    for (const char c : std::string("GET /e HTTP/1.1\r\nHost: t\r\nX-Slow: ") + std::string(200, 'x')) {
        if (!loris.Send(std::string(1, c)) || loris.ClosedByServer(20ms)) {
            closed = true;
            break;
        }
    }
    EXPECT_TRUE(closed);
    EXPECT_TRUE(trickler->ClosedByServer(3s));
    for (auto& client : slow)
        EXPECT_TRUE(client->ClosedByServer(3s));
    for (auto& client : idle)
        EXPECT_TRUE(client->ClosedByServer(3s));
    // The one handled request is /meanwhile; none of the unfinished ones got through.
    EXPECT_EQ(mHandled.load(), 1);
}

TEST_F(HttpServerTest, ConnectionsPastTheLimitAreAnswered503) {
    Server::HttpLimits limits;
    limits.maxConnections = 3;
    Start(limits);
    std::vector<std::unique_ptr<RawHttpClient>> held;
    for (int i = 0; i < 3; ++i) {
        held.push_back(std::make_unique<RawHttpClient>(mPort));
        held.back()->Send("GET /held HTTP/1.1\r\nHost: t\r\n\r\n");
        // Reading the answer proves the server has taken this connection on before the next is
        // opened. It stays open afterwards and keeps its place in the limit.
        EXPECT_EQ(RawHttpClient::Status(held.back()->ReadAnswer()), 200);
    }
    const std::string refused = Exchange("GET /e HTTP/1.1\r\nHost: t\r\n\r\n");
    EXPECT_EQ(RawHttpClient::Status(refused), 503);
    EXPECT_EQ(BodyOf(refused), "engine answer 503");
    // The refusal must leave the connections already held usable.
    held[0]->Send("GET /still HTTP/1.1\r\nHost: t\r\n\r\n");
    EXPECT_EQ(BodyOf(held[0]->ReadAnswer()), "GET /still ");
}

TEST_F(HttpServerTest, StopClosesEveryConnectionAfterTheRunningHandlerFinishes) {
    Start();
    std::vector<std::unique_ptr<RawHttpClient>> clients;
    for (int i = 0; i < 20; ++i) {
        clients.push_back(std::make_unique<RawHttpClient>(mPort));
        clients.back()->Send("GET /e HTTP/1.1\r\nHost: t\r\nX-Never: ends");
    }
    clients.push_back(std::make_unique<RawHttpClient>(mPort));
    // The headers take 51 of these 100 bytes, so this client stops 49 bytes into a body of 1000.
    clients.back()->Send(Post("/e", std::string(1000, 'x')).substr(0, 100));
    RawHttpClient working(mPort);
    working.Send("GET /slow HTTP/1.1\r\nHost: t\r\n\r\n");
    // Without this wait Stop could run before /slow reached its handler, and the check on
    // mSlowFinished would prove nothing.
    while (!mSlowStarted)
        std::this_thread::yield();

    mServer->Stop();
    // True only if Stop waited out the handler's 200 ms sleep before returning.
    EXPECT_TRUE(mSlowFinished);
    for (auto& client : clients)
        EXPECT_TRUE(client->ClosedByServer(1s));
    // The port no longer accepts connections once Stop has returned.
    EXPECT_FALSE(RawHttpClient(mPort).Connected());
}

} // namespace
