/*
 * Fetches title news through PlayfabNewsProvider from the in-process backend and checks the
 * converted items. The order is fixed: seed the news, log a device in, and only then ask the
 * provider. Both waits go through RunAnswered, so that real answers arrive before fake time moves
 * on.
 */
#include <gtest/gtest.h>

#include "liveops/news/PlayfabNewsProvider.h"
#include "tests/backend/BackendDoubles.h"
#include "tests/liveops/LiveOpsTestServer.h"

using namespace Talvorin;

namespace {

// The whole fetch against the backend, down to the list it hands back: the list once left
// its holder before it was read.
TEST(NewsProviderTest, TheBackendsNewsComeBackConverted) {
    Testing::HeadlessApp app;
    LiveOpsTest::TestServer server;
    server.Seed({{"news",
                  {{{"newsId", "n1"},
                    {"title", "Spring Sale"},
                    {"timestamp", "2024-03-01T17:00:00Z"},
                    {"body", {{"msg", "Coins"}, {"audience", "Start"}, {"category", "Sale"}}}},
                   {{"newsId", "n2"},
                    {"title", "Meet the Cast"},
                    {"timestamp", "2024-02-01T17:00:00Z"},
                    {"body", {{"msg", "Hello"}, {"audience", "Start"}, {"category", "Promo1"}}}}}}});
    auto login = Testing::DeviceSession::Login("dev-news");
    ASSERT_TRUE(LiveOpsTest::RunAnswered(
        app, [&] { return login.IsCompleted(); }, 200));
    // The login's result is empty on success, so anything in it ends the test here.
    ASSERT_FALSE(login.GetResult());

    PlayfabNewsProvider provider;
    auto fetch = provider.Get();
    ASSERT_TRUE(LiveOpsTest::RunAnswered(
        app, [&] { return fetch.IsCompleted(); }, 200));
    // Takes its own copy of the list, which no longer depends on the finished task.
    const auto items = fetch.GetResult();
    // Ends the test on a wrong count, before the items are indexed; the order is that of the seed,
    // newest first.
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].Title(), "Spring Sale");
    EXPECT_EQ(items[0].Message, "Coins");
    EXPECT_EQ(items[1].Category, TitleNewsCategory::Promo1);
}

} // namespace
