/*
 * Tests HTTP requests against a local server whose answers are set per path, with delays, pieces,
 * silence or a dropped connection. A typical test builds a request, sends it and lets frames run
 * until it is done, then checks outcome, error text and body; one test waits through PollUntil,
 * without frames. The later tests cover downloads into a file, completion callbacks, aborting, and
 * awaiting a request as a task, with attention to what happens when a request is destroyed early.
 */
#include "engine/io/HttpRequest.h"
#include "engine/io/HttpClient.h"
#include "tests/engine/io/IoTestSupport.h"
#include "tests/harness/LocalHttpServer.h"

#include <gmock/gmock.h>

using Engine::HttpRequest;
using Engine::HttpResult;
using Reply = Testing::LocalHttpServer::Reply;
using testing::HasSubstr;

namespace {

class HttpRequestTest : public IoTest::IoFixture {
protected:
    Testing::LocalHttpServer server;

    void Run(HttpRequest& request) {
        if (!request.isSent()) {
            request.Send();
        }
        ASSERT_GT(StepUntil([&] { return request.isDone(); }), 0) << request.url();
    }
};

TEST_F(HttpRequestTest, AnswersEndAsTheirOutcome) {
    struct Case {
        const char* name;
        int status;
        HttpResult result;
        // The whole error text, which for a 404 or 500 is the status line.
        const char* error;
    };
    const Case cases[] = {
        {"ok", 200, HttpResult::Success, ""},
        {"created", 201, HttpResult::Success, ""},
        {"missing", 404, HttpResult::ProtocolError, "HTTP/1.1 404 Not Found"},
        {"broken", 500, HttpResult::ProtocolError, "HTTP/1.1 500 Internal Server Error"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Reply reply;
        reply.status = c.status;
        reply.body = std::string("body of ") + c.name;
        reply.headers = {{"X-Answer", c.name}};
        server.Answer(std::string("/") + c.name, reply);
        HttpRequest request("GET", server.Url(std::string("/") + c.name));
        Run(request);
        EXPECT_EQ(request.result(), c.result);
        EXPECT_EQ(request.responseCode(), c.status);
        EXPECT_EQ(request.error(), c.error);
        // The body of an error answer stays readable: callers look into it.
        EXPECT_EQ(request.text(), reply.body);
        // The server sent X-Answer; header names are looked up without regard to letter case.
        EXPECT_EQ(request.GetResponseHeader("x-answer"), c.name);
    }
}

TEST_F(HttpRequestTest, SendsMethodHeadersAndBody) {
    server.Answer("/echo", Reply{});
    // The answer is set for the path alone; the query is recorded apart from it.
    HttpRequest request("PUT", server.Url("/echo?x=1"));
    request.SetRequestHeader("Content-Type", "application/json; charset=utf-8");
    request.SetBody(R"({"a":1})");
    Run(request);
    ASSERT_EQ(request.result(), HttpResult::Success);
    auto log = server.requests();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].method, "PUT");
    EXPECT_EQ(log[0].query, "x=1");
    EXPECT_EQ(log[0].body, R"({"a":1})");
    EXPECT_EQ(log[0].Header("content-type"), "application/json; charset=utf-8");
    EXPECT_FLOAT_EQ(request.uploadProgress(), 1.0f);
}

TEST_F(HttpRequestTest, PollUntilWaitsWithoutFrames) {
    Reply slow;
    slow.delayMs = 50;
    slow.body = "late";
    server.Answer("/slow", slow);
    HttpRequest request("GET", server.Url("/slow"));
    request.Send();
    // The test steps no frames; PollUntil alone has to drive the transfer.
    Engine::HttpClient::Instance().PollUntil([&] { return request.isDone(); });
    EXPECT_EQ(request.text(), "late");
}

TEST_F(HttpRequestTest, RefusedConnectionIsAConnectionError) {
    HttpRequest request("GET", "http://127.0.0.1:" + std::to_string(Testing::LocalHttpServer::UnusedPort()) + "/");
    Run(request);
    EXPECT_EQ(request.result(), HttpResult::ConnectionError);
    EXPECT_THAT(request.error(), HasSubstr("Cannot connect to destination host"));
}

TEST_F(HttpRequestTest, OnlyWebAddressesAreFetched) {
    // Such an address would name a local file; the request must end as a connection error with no
    // text.
    HttpRequest request("GET", "file:///etc/passwd");
    Run(request);
    EXPECT_EQ(request.result(), HttpResult::ConnectionError);
    EXPECT_TRUE(request.text().empty());
}

TEST_F(HttpRequestTest, ServerThatNeverAnswersEndsByTheTimeout) {
    Reply silent;
    silent.mode = Reply::Mode::NeverAnswer;
    server.Answer("/silent", silent);
    HttpRequest request("GET", server.Url("/silent"));
    // The server stays silent, so the timeout has to end the request.
    request.SetTimeout(1);
    Run(request);
    EXPECT_EQ(request.result(), HttpResult::ConnectionError);
    EXPECT_EQ(request.error(), "Request timeout");
}

TEST_F(HttpRequestTest, FramesKeepRunningWhileARequestWaits) {
    Reply slow;
    slow.delayMs = 300;
    slow.body = "late";
    server.Answer("/slow", slow);
    HttpRequest request("GET", server.Url("/slow"));
    request.Send();
    // A frame must return without waiting out the 300 ms delay, so the request is still open after
    // it.
    Engine::Application::Step();
    EXPECT_FALSE(request.isDone());
    int frames = StepUntil([&] { return request.isDone(); });
    // Each frame returned at once while the server held the answer back.
    EXPECT_GT(frames, 10);
    EXPECT_EQ(request.text(), "late");
}

TEST_F(HttpRequestTest, DownloadToFileReportsProgressAndRenamesAtTheEnd) {
    Reply big;
    big.body = std::string(256 * 1024, 'x');
    // Four pieces with 50 ms between them stretch the transfer over many frames, so progress can
    // be seen between 0 and 1.
    big.pieces = 4;
    big.pieceDelayMs = 50;
    server.Answer("/big", big);
    std::string target = DataFolder() + "/big.bin";
    HttpRequest request("GET", server.Url("/big"));
    request.SetDownloadFile(target);
    request.Send();
    std::vector<float> seen;
    // Runs as the frames pass: samples the progress and checks that the target does not appear
    // before the request is done, so nobody sees half a file under the final name.
    StepUntil([&] {
        seen.push_back(request.downloadProgress());
        if (!request.isDone()) {
            EXPECT_FALSE(Engine::Files::Exists(target));
        }
        return request.isDone();
    });
    ASSERT_EQ(request.result(), HttpResult::Success) << request.error();
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_TRUE(std::any_of(seen.begin(), seen.end(), [](float p) { return p > 0.0f && p < 1.0f; }));
    EXPECT_FLOAT_EQ(seen.back(), 1.0f);
    EXPECT_EQ(request.downloadedBytes(), big.body.size());
    // The body went to the file and is not offered as text as well.
    EXPECT_TRUE(request.text().empty());
    EXPECT_EQ(*Engine::Files::ReadAllText(target), big.body);
    // One file means that no temporary from the download is left beside the target.
    EXPECT_EQ(Engine::Files::List(DataFolder()).size(), 1u);
}

TEST_F(HttpRequestTest, FailedDownloadLeavesNoFile) {
    Reply dropped;
    dropped.body = std::string(64 * 1024, 'y');
    dropped.mode = Reply::Mode::DropConnection;
    server.Answer("/dropped", dropped);
    Reply missing;
    missing.status = 404;
    missing.body = "no such file";
    server.Answer("/missing", missing);
    // Shows that the clean-up leaves files alone that are not part of the download.
    ASSERT_TRUE(Engine::Files::WriteAllTextAtomic(DataFolder() + "/keep.txt", "mine"));

    // One path loses its connection and the other ends normally with 404; neither partial data nor
    // the error body may stay behind as a file.
    for (const char* path : {"/dropped", "/missing"}) {
        SCOPED_TRACE(path);
        std::string target = DataFolder() + "/download.bin";
        HttpRequest request("GET", server.Url(path));
        request.SetDownloadFile(target);
        Run(request);
        EXPECT_NE(request.result(), HttpResult::Success);
        EXPECT_FALSE(Engine::Files::Exists(target));
        EXPECT_EQ(Engine::Files::List(DataFolder()), std::vector<std::string>{DataFolder() + "/keep.txt"});
    }
}

TEST_F(HttpRequestTest, CompletionRunsOnceAndMayDestroyTheRequest) {
    server.Answer("/a", Reply{});
    int calls = 0;
    HttpResult seen = HttpResult::InProgress;
    auto request = std::make_unique<HttpRequest>("GET", server.Url("/a"));
    request->SetCompletion([&](HttpRequest& r) {
        ++calls;
        seen = r.result();
        // Destroys the request from inside its own callback, so the client must not touch it after
        // the call.
        request.reset();
    });
    request->Send();
    // Tests the pointer, since the request may already be gone when the condition is checked.
    StepUntil([&] { return request == nullptr; });
    // The condition never holds; the extra frames give a second completion the chance to show.
    StepUntil([] { return false; }, 3);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen, HttpResult::Success);
    EXPECT_EQ(Engine::HttpClient::Instance().inFlight(), 0u);
}

TEST_F(HttpRequestTest, AbortEndsTheRequestAndDestroyingOneInFlightCancelsIt) {
    Reply silent;
    silent.mode = Reply::Mode::NeverAnswer;
    server.Answer("/silent", silent);
    int calls = 0;
    HttpRequest aborted("GET", server.Url("/silent"));
    aborted.SetCompletion([&](HttpRequest&) { ++calls; });
    aborted.Send();
    {
        HttpRequest dropped("GET", server.Url("/silent"));
        dropped.SetCompletion([&](HttpRequest&) { ++calls; });
        dropped.Send();
        // These frames get the request under way; the block then ends and destroys it in flight.
        StepUntil([] { return false; }, 5);
    }
    // Abort takes effect at once: no frame is stepped before the checks.
    aborted.Abort();
    EXPECT_TRUE(aborted.isDone());
    EXPECT_EQ(aborted.result(), HttpResult::ConnectionError);
    EXPECT_EQ(aborted.error(), "Request aborted");
    // Both requests add to the same counter, so 1 means that just one of the two endings ran a
    // completion.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Engine::HttpClient::Instance().inFlight(), 0u);
}

// Keeps references across the wait, so request and seen must outlive the task.
Engine::Task<void> AwaitOutcome(HttpRequest& request, std::vector<HttpResult>& seen) {
    HttpResult result = co_await request.SendAsync();
    seen.push_back(result);
}

TEST_F(HttpRequestTest, AwaitedRequestsResumeWithTheirOutcome) {
    Reply missing;
    missing.status = 404;
    server.Answer("/missing", missing);
    server.Answer("/ok", Reply{});
    std::vector<HttpResult> seen;
    HttpRequest ok("GET", server.Url("/ok"));
    HttpRequest notFound("GET", server.Url("/missing"));
    auto first = AwaitOutcome(ok, seen);
    auto second = AwaitOutcome(notFound, seen);
    StepUntil([&] { return first.IsCompleted() && second.IsCompleted(); });
    // An HTTP failure is a normal result, not an exception, so the task for the 404 succeeds too.
    EXPECT_TRUE(first.IsCompletedSuccessfully());
    EXPECT_TRUE(second.IsCompletedSuccessfully());
    EXPECT_THAT(seen, testing::UnorderedElementsAre(HttpResult::Success, HttpResult::ProtocolError));
}

TEST_F(HttpRequestTest, DestroyingAnAwaitedRequestCancelsItsTask) {
    Reply silent;
    silent.mode = Reply::Mode::NeverAnswer;
    server.Answer("/silent", silent);
    // Declared outside the block so that it outlives the request and can be asked how it ended.
    Engine::Task<HttpResult> task;
    {
        HttpRequest request("GET", server.Url("/silent"));
        task = request.SendAsync();
        StepUntil([] { return false; }, 3);
        EXPECT_FALSE(task.IsCompleted());
    }
    EXPECT_TRUE(task.IsCanceled());
}

} // namespace
