/*
 * Checks the object pool, the async and HTTP helpers and the file utilities against a headless app
 * and, for requests, a local server. Asynchronous tests share one path: start the call, pump the
 * app until the task completes, then read the result, the captured logs or the requests the server
 * received. A task does not advance unless the test runs the app, so results are read only after
 * that pumping. Each test has its own app and server, which keeps log counts separate.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "foundation/AsyncHelpers.h"
#include "foundation/Fields.h"
#include "foundation/HttpRequestExtensions.h"
#include "foundation/PrefabObjectPool.h"
#include "foundation/Utils.h"
#include "tests/harness/HeadlessApp.h"
#include "tests/harness/LocalHttpServer.h"

using namespace Talvorin;

namespace {

// An empty component that gives the pool a cloneable type and the wait tests a component to run
// on.
class Banner : public Engine::Cloneable<Banner> {};

struct Lobby {
    std::string id;
    int count = 0;
    // The listed members become the JSON keys in this order, so Lobby{"me", 1} is sent as
    // {"id":"me","count":1}.
    MIRELO_FIELDS(id, count)
};

Testing::LocalHttpServer::Reply Json(int status, std::string body) {
    Testing::LocalHttpServer::Reply reply;
    reply.status = status;
    reply.body = std::move(body);
    reply.contentType = "application/json";
    return reply;
}

// Pumps the app until the task has completed and passes on whether that happened; callers assert
// it before they touch the result.
template <class T>
bool RunTask(Testing::HeadlessApp& app, const Engine::Task<T>& task) {
    return app.RunUntilRealtime([&] { return task.IsCompleted(); });
}

} // namespace

TEST(PrefabObjectPool, ServesBeyondPreallocationAndDestroysOnlyFreeObjects) {
    Testing::HeadlessApp app;
    auto* templ = Engine::GameObject::Create("banner");
    auto& banner = templ->AddComponent<Banner>();
    auto* parent = Engine::GameObject::Create("pool");
    PrefabObjectPool<Banner> pool(&banner, parent, 3, -1);
    int made = 0;
    // Must be set before Allocate, or the three preallocated objects would be created without
    // being counted.
    pool.onInstantiate = [&](Banner*) { ++made; };
    pool.Allocate();
    EXPECT_EQ(made, 3);
    EXPECT_EQ(parent->childCount(), 3);
    EXPECT_FALSE(parent->GetChild(0)->activeSelf());

    Banner* a = pool.Get();
    pool.Get();
    pool.Get();
    // The three preallocated objects are all handed out by now, so this call has to create a
    // fourth, which raises CurrentCount to 4.
    Banner* fourth = pool.Get();
    ASSERT_NE(fourth, nullptr);
    EXPECT_TRUE(fourth->gameObject().activeSelf());
    EXPECT_EQ(pool.CurrentCount, 4);

    // Returning deactivates the object and makes it the only free one, with the other three still
    // in use.
    pool.Return(a);
    EXPECT_FALSE(a->gameObject().activeSelf());
    Engine::Ref<Engine::GameObject> out = &fourth->gameObject();
    // Destroys just the free object, so the parent goes from 4 children to 3. CurrentCount still
    // drops to 0, because the pool stops counting the objects it has handed out.
    pool.DestroyAll();
    // Gives the destruction a frame to take effect before the children are counted.
    app.StepFrames(1);
    EXPECT_EQ(pool.CurrentCount, 0);
    EXPECT_TRUE(out); // handed out, untouched
    EXPECT_EQ(parent->childCount(), 3);
}

TEST(AsyncHelpers, WaitUntilCompletesAtOnceOrOnTheFrameItHolds) {
    Testing::HeadlessApp app;
    auto* host = Engine::GameObject::Create("host");
    auto& component = host->AddComponent<Banner>();
    // The condition already holds, so the task is complete on return and no frame is needed.
    auto now = AsyncHelpers::WaitUntil(component, [] { return true; });
    EXPECT_TRUE(now.IsCompleted());
    EXPECT_TRUE(now.GetResult());

    bool ready = false;
    // Reads ready by reference, so the task stays pending over three frames and finishes only
    // after the flag is flipped.
    auto later = AsyncHelpers::WaitUntil(component, [&] { return ready; });
    app.StepFrames(3);
    EXPECT_FALSE(later.IsCompleted());
    ready = true;
    EXPECT_TRUE(RunTask(app, later));
    EXPECT_TRUE(later.GetResult());
}

TEST(HttpRequestExtensions, GetLogsFailuresAndCompletes) {
    Testing::HeadlessApp app;
    Testing::LocalHttpServer server;
    auto task = HttpRequestExtensions::Get(server.Url("/missing"));
    ASSERT_TRUE(RunTask(app, task));
    // The untyped Get completes normally even though the request failed; the failure shows only in
    // the log.
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(app.Logs().Count(Engine::LogType::Error, "Get failed: "), 1);
    EXPECT_EQ(app.Logs().Count(Engine::LogType::Error, "result:ProtocolError"), 1);
}

TEST(HttpRequestExtensions, InvalidUserIsLoggedOnlyForPost) {
    Testing::HeadlessApp app;
    Testing::LocalHttpServer server;
    // Post and Put receive the same 401 reply, so any difference in logging comes from the helper
    // and not from the server.
    server.Answer("/auth", Json(401, R"({"error":"invalid_user"})"));
    auto post = HttpRequestExtensions::PostJson(server.Url("/auth"), "{}");
    ASSERT_TRUE(RunTask(app, post));
    EXPECT_FALSE(post.GetResult());
    EXPECT_EQ(app.Logs().Count(Engine::LogType::Error, "PostJson failed: "), 1);
    EXPECT_EQ(app.Logs().Count(Engine::LogType::Error, "Invalid user"), 1);
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests()[0].Header("Content-Type"), "application/json; charset=utf-8");

    // Drops the entries of the Post call, so the counts below belong to Put alone.
    app.Logs().Clear();
    auto put = HttpRequestExtensions::PutJson(server.Url("/auth"), "{}");
    ASSERT_TRUE(RunTask(app, put));
    EXPECT_EQ(app.Logs().Count(Engine::LogType::Error, "PutJson failed: "), 1);
    EXPECT_EQ(app.Logs().Count(Engine::LogType::Error, "Invalid user"), 0);
}

TEST(HttpRequestExtensions, TypedFormsReadJsonOrFail) {
    Testing::HeadlessApp app;
    Testing::LocalHttpServer server;
    server.Answer("/lobby", Json(200, R"({"id":"L1","count":4})"));
    auto ok = HttpRequestExtensions::PutJson<Lobby>(server.Url("/lobby"), Lobby{"me", 1});
    ASSERT_TRUE(RunTask(app, ok));
    EXPECT_EQ(ok.GetResult().id, "L1");
    EXPECT_EQ(ok.GetResult().count, 4);
    EXPECT_EQ(server.requests()[0].body, R"({"id":"me","count":1})");

    // No answer is registered for this path. The typed form has no Lobby to return, so its task
    // faults instead of completing with an empty value.
    auto failed = HttpRequestExtensions::PostJson<Lobby>(server.Url("/nowhere"), std::string("{}"));
    ASSERT_TRUE(RunTask(app, failed));
    EXPECT_TRUE(failed.IsFaulted());
}

TEST(Utils, DeleteAllFilesInDirectoryReportsThroughTheDialog) {
    Testing::HeadlessApp app;
    std::vector<std::string> shown;
    Utils::SetOkDialog([&](const std::string& key) { shown.push_back(key); });
    std::string dir = app.DataPath() + "/cache";
    std::filesystem::create_directories(dir);
    // The directory is still empty, so the dialog shows the "nofiles" key instead of the one
    // passed in.
    Utils::DeleteAllFilesInDirectory(dir, std::string("media.cleared"));
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // deletion starts.
    std::ofstream(dir + "/a.png") << "x";
    Utils::DeleteAllFilesInDirectory(dir, std::string("media.cleared"));
    EXPECT_TRUE(std::filesystem::is_empty(dir));
    // A missing directory is logged as an error and adds nothing to shown, which therefore holds
    // two keys after three calls.
    Utils::DeleteAllFilesInDirectory(dir + "/none", std::nullopt);
    EXPECT_EQ(shown, (std::vector<std::string>{"utils.deletefiles.nofiles", "media.cleared"}));
    EXPECT_EQ(app.Logs().Count(Engine::LogType::Error, "DeleteAllImagesInDirectory() - Cannot find path: "), 1);
}

TEST(HttpRequestExtensions, SendAsyncFailsWithTheRequestsErrorText) {
    Testing::HeadlessApp app;
    Testing::LocalHttpServer server;
    server.Answer("/ok", Json(200, "{}"));
    auto good = HttpRequestExtensions::JSON(server.Url("/ok"), "{}");
    // SetHeaderChainable hands back the request it was given, so the call can be nested. SendAsync
    // yields the address of that same request, which is why good must stay alive until the task is
    // done.
    auto sent = HttpRequestExtensions::SendAsync(HttpRequestExtensions::SetHeaderChainable(*good, "X-Test", "1"));
    ASSERT_TRUE(RunTask(app, sent));
    EXPECT_EQ(sent.GetResult(), good.get());
    EXPECT_EQ(server.requests()[0].Header("X-Test"), "1");
    EXPECT_EQ(server.requests()[0].Header("Content-Type"), "application/json");

    Engine::HttpRequest bad("GET", server.Url("/missing"));
    auto failed = HttpRequestExtensions::SendAsync(bad);
    ASSERT_TRUE(RunTask(app, failed));
    ASSERT_TRUE(failed.IsFaulted());
    try {
        // Reading the result of a faulted task rethrows its exception, whose text must equal the
        // request's own error.
        failed.GetResult();
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), bad.error());
    }
}

TEST(AsyncHelpers, WrapErrorsReportsAFaultLater) {
    Testing::HeadlessApp app;
    Engine::TaskCompletionSource<void> source;
    // Attached while the task is still pending, so nothing is logged until the fault arrives.
    AsyncHelpers::WrapErrors(source.GetTask());
    EXPECT_EQ(app.Logs().Count(Engine::LogType::Exception), 0);
    source.TrySetException(std::make_exception_ptr(std::runtime_error("lost")));
    app.StepFrames(1);
    EXPECT_EQ(app.Logs().Count(Engine::LogType::Exception, "lost"), 1);

    Engine::TaskCompletionSource<void> fine;
    AsyncHelpers::WrapErrors(fine.GetTask());
    fine.TrySetResult();
    app.StepFrames(1);
    // The total stays at 1, the entry from the first task, because a successful task logs nothing.
    EXPECT_EQ(app.Logs().Count(Engine::LogType::Exception), 1);
}
