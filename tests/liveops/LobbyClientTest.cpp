/*
 * Drives the lobby polling of VareshStreamService against the in-process backend and checks what
 * it sends and what it publishes. The fixture subscribes to the lobby updates and notes each list
 * with the fake time it arrived, while the backend's event store supplies the requests for
 * comparison. Each polling test seeds the answers first, starts the interval, runs frames until
 * enough lists have come, and then stops the polling. The last two tests feed answer texts
 * straight to the parsers and need no server.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include <nlohmann/json.hpp>

#include "core/app/PlayerPrefConst.h"
#include "engine/io/PlayerPrefs.h"
#include "liveops/streaming/LiveStreamStatus.h"
#include "liveops/streaming/VareshStreamService.h"
#include "runtime/DateTime.h"
#include "tests/liveops/LiveOpsTestServer.h"

using namespace Talvorin;

namespace {

// The empty list is spelled json::array() because a bare {} would turn into null.
const nlohmann::json kNone = {{"lobbies", nlohmann::json::array()}, {"roomCap", 4}};
const nlohmann::json kLive = {
    {"lobbies", {{{"sessionId", 7}, {"started", true}, {"startDate", "2024-03-01T17:00:00Z"}, {"username", "Ana"}}}},
    {"scheduledStreams", nlohmann::json::array()},
    {"roomCap", 4}};

// Polling state sits behind static calls of VareshStreamService, so the tests here stop what they
// start. The subscription is declared last and so destroyed first, before the vectors its callback
// fills.
class LobbyClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::PlayerPrefs::SetString(PlayerPrefConst::PREF_ANALYTICS_DEVICE_ID, "dev-42");
        // Rows already in the store are counted here, and Requests() cuts them off, so a test sees
        // just its own.
        firstRow = server.events().ListLobbyRequests().size();
        start = Runtime::DateTime::UtcNow();
        subscription = VareshStreamService::OnLobbyUpdated().Subscribe([this](const LobbyManager& list) {
            // Seconds of the app's fake time since SetUp, which is what makes exact pauses
            // testable.
            published.push_back((Runtime::DateTime::UtcNow() - start).TotalSeconds());
            lists.push_back(list);
        });
    }

    std::vector<std::pair<std::string, std::string>> Requests() {
        auto rows = server.events().ListLobbyRequests();
        rows.erase(rows.begin(), rows.begin() + static_cast<std::ptrdiff_t>(firstRow));
        return rows;
    }
    // Counts all lists since SetUp, not since the call: after one list, a wait for 3 needs two
    // more.
    bool RunUntilPublished(std::size_t count, int frameCap = 4000) {
        return LiveOpsTest::RunAnswered(
            app, [&] { return published.size() >= count; }, frameCap);
    }

    Testing::HeadlessApp app;
    LiveOpsTest::TestServer server;
    std::size_t firstRow = 0;
    Runtime::DateTime start;
    std::vector<double> published;
    std::vector<LobbyManager> lists;
    Engine::Subscription subscription;
};

TEST_F(LobbyClientTest, PollsWithGrowingPausesAndSignsInOnce) {
    server.Seed({{"lobby", kNone}, {"lobbyAuthMessage", "user exists"}});
    VareshStreamService::StartGetLobbiesInterval();
    ASSERT_TRUE(RunUntilPublished(6));
    VareshStreamService::StopGetLobbiesPeriodic();
    // The pauses between lists are 2, 4, 8, 16 and 16 seconds: they double until they reach 16 and
    // then stay there.
    const double expected[] = {0, 2, 6, 14, 30, 46};
    for (std::size_t i = 0; i < std::size(expected); ++i)
        EXPECT_LE(std::abs(published[i] - expected[i]), 0.5) << i << ": " << published[i];

    const auto rows = Requests();
    // One sign-in plus six fetches make at least seven rows; a further fetch may already be under
    // way at the stop.
    ASSERT_GE(rows.size(), 7u);
    EXPECT_EQ(rows[0].first, "/lobby/v5/authenticateWeb");
    const auto body = nlohmann::ordered_json::parse(rows[1].second);
    EXPECT_EQ(rows[1].first, "/lobby/v5/getMultiplayerLobbiesForStripWebV2");
    // The body is compared as text, so the order of the keys counts too, hence ordered_json.
    EXPECT_EQ(rows[1].second, nlohmann::ordered_json({{"playerId", "dev-42"},
                                                      {"serverId", LiveOpsSettings::Current().lobbyServerId},
                                                      {"build", 0},
                                                      {"appName", "mirelo"}})
                                  .dump());
    for (std::size_t i = 1; i < rows.size(); ++i)
        EXPECT_NE(rows[i].first, "/lobby/v5/authenticateWeb") << i;
}

// A refusal does not stop the polling: the fetch still goes out and publishes, and the sign-in is
// sent again before the next one. Three lists therefore mean six rows, with sign-ins at the even
// places.
TEST_F(LobbyClientTest, RefusedSignInIsTriedBeforeEveryFetch) {
    server.Seed({{"lobby", kNone}, {"lobbyAuthMessage", "denied"}});
    VareshStreamService::StartGetLobbiesInterval();
    ASSERT_TRUE(RunUntilPublished(3));
    VareshStreamService::StopGetLobbiesPeriodic();
    const auto rows = Requests();
    ASSERT_GE(rows.size(), 6u);
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_EQ(rows[i].first,
                  i % 2 == 0 ? "/lobby/v5/authenticateWeb" : "/lobby/v5/getMultiplayerLobbiesForStripWebV2")
            << i;
}

TEST_F(LobbyClientTest, StatusPublishesOnlyChangesAndFailuresReadAsNoStream) {
    // The array is answered one entry per fetch, and 500 makes the fourth fetch fail.
    server.Seed({{"lobby", {kNone, kLive, kLive, 500, kNone}}, {"lobbyAuthMessage", "user created"}});
    std::vector<bool> status;
    auto statusSubscription =
        LiveStreamStatus::OnLiveStreamAvailable().Subscribe([&](bool live) { status.push_back(live); });
    VareshStreamService::StartGetLobbiesInterval();
    ASSERT_TRUE(RunUntilPublished(5));
    VareshStreamService::StopGetLobbiesPeriodic();
    // Five lists give only three values: none, live, live, failed, none reads as false, true,
    // true, false, false, and repeats are left out. The first false is published although nothing
    // came before it.
    EXPECT_EQ(status, (std::vector<bool>{false, true, false}));
    EXPECT_EQ(app.Logs().Count("Error getting varesh multiplayer lobbies"), 1);
    // The failed fetch still publishes a list, one without an active stream, so the indexes here
    // match the seeded answers.
    EXPECT_FALSE(lists[3].IsActiveStreamExist());
    EXPECT_EQ(lists[1].GetActiveStream()->username, "Ana");
    ASSERT_TRUE(lists[1].GetActiveStream()->dtDateStart);
}

TEST_F(LobbyClientTest, StopDuringAFetchPublishesItThenEnds) {
    server.Seed({{"lobby", kNone}, {"lobbyAuthMessage", "user exists"}});
    VareshStreamService::StartGetLobbiesInterval();
    // No frame has run since the start, so the stop falls while the first round is still open.
    VareshStreamService::StopGetLobbiesPeriodic();
    ASSERT_TRUE(RunUntilPublished(1));
    // The condition never holds, so all 600 frames run and a second list would show up in the
    // count below.
    LiveOpsTest::RunAnswered(
        app, [] { return false; }, 600);
    EXPECT_EQ(published.size(), 1u);
    EXPECT_FALSE(VareshStreamService::IsGetLobbiesPeriodicStarted());
    // The flag cleared, so the next start polls again.
    VareshStreamService::StartGetLobbiesInterval();
    EXPECT_TRUE(RunUntilPublished(2));
    VareshStreamService::StopGetLobbiesPeriodic();
}

// Stop and start follow each other with no frame between them, so the old loop has had no chance
// to end. Its late end must not clear the started flag or stop the polling that the new start
// asked for.
TEST_F(LobbyClientTest, RestartBeforeTheOldLoopSawItsCancellationKeepsPolling) {
    server.Seed({{"lobby", kNone}, {"lobbyAuthMessage", "user exists"}});
    VareshStreamService::StartGetLobbiesInterval();
    ASSERT_TRUE(RunUntilPublished(1));
    VareshStreamService::StopGetLobbiesPeriodic();
    VareshStreamService::StartGetLobbiesInterval();
    EXPECT_TRUE(VareshStreamService::IsGetLobbiesPeriodicStarted());
    ASSERT_TRUE(RunUntilPublished(3));
    EXPECT_TRUE(VareshStreamService::IsGetLobbiesPeriodicStarted());
    VareshStreamService::StopGetLobbiesPeriodic();
}

TEST(LobbyRecordsTest, ReadingAnswers) {
    Testing::LogCapture logs;
    struct Case {
        const char* text;
        bool readable;
        std::size_t lobbies;
        std::size_t scheduled;
    };
    // A missing list reads as empty and a bad or empty date just leaves dtDateStart unset, but a
    // root that is no object or a field of the wrong type makes the whole answer unreadable.
    const Case cases[] = {
        {R"({"lobbies":[{"sessionId":1,"startDate":""}],"roomCap":2})", true, 1, 0},
        {R"({"lobbies":[{"startDate":"not a date"}],"scheduledStreams":[{"eventId":3}]})", true, 1, 1},
        {R"({})", true, 0, 0},
        {R"([])", false, 0, 0},
        {R"({"lobbies":[{"sessionId":"x"}]})", false, 0, 0},
        {R"(<html>)", false, 0, 0},
    };
    for (const auto& c : cases) {
        const auto list = LobbyManager::Parse(c.text);
        ASSERT_EQ(list.has_value(), c.readable) << c.text;
        if (!list)
            continue;
        EXPECT_EQ(list->lobbies.size(), c.lobbies) << c.text;
        EXPECT_EQ(list->scheduledStreams.size(), c.scheduled) << c.text;
        for (const auto& lobby : list->lobbies)
            EXPECT_FALSE(lobby.dtDateStart) << c.text;
    }
    EXPECT_TRUE(logs.Contains("Error parsing date string: not a date"));
}

TEST(LobbyRecordsTest, SignInAnswers) {
    EXPECT_TRUE(VareshStreamService::IsAuthSuccess(R"({"Message":"user created"})"));
    EXPECT_TRUE(VareshStreamService::IsAuthSuccess(R"({"message":"ok, user exists"})"));
    // The key may be "Message" or "message", and the phrase may stand inside a longer text, but
    // its own case must match. A bare text that is no JSON fails even with the right words.
    EXPECT_FALSE(VareshStreamService::IsAuthSuccess(R"({"Message":"User Exists"})"));
    EXPECT_FALSE(VareshStreamService::IsAuthSuccess(R"({"Other":"user exists"})"));
    EXPECT_FALSE(VareshStreamService::IsAuthSuccess("user exists"));
}

} // namespace
