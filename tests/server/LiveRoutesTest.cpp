// The backend's live-operations side: the scriptable lobby and "{backend}" in title data and news.
#include "server/BackendServer.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <random>

namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

// Each test gets its own server on a new database in its own directory, so it can't depend on
// accounts or seeds left by another test.
class LiveRoutesTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device rd;
        mDir = fs::temp_directory_path() / ("mirelo-live-routes-" + std::to_string(rd()));
        fs::create_directories(mDir);
        Server::BackendOptions options;
        options.dbPath = (mDir / "backend.sqlite").string();
        options.threads = 2;
        mServer = std::make_unique<Server::BackendServer>(options);
        // Start gives the port the client needs. If it fails, the assertion leaves SetUp,
        // GoogleTest skips the test body, and TearDown still runs with mClient unset.
        const auto started = mServer->Start();
        ASSERT_TRUE(started.ok()) << started.error();
        mClient = std::make_unique<httplib::Client>("127.0.0.1", *started);
    }
    // The server goes before the directory that holds its database. The error_code overload keeps
    // a failed delete from throwing.
    void TearDown() override {
        mClient.reset();
        mServer.reset();
        std::error_code ec;
        fs::remove_all(mDir, ec);
    }
    // A missing answer fails the test without stopping it and gives a null value; a body that
    // isn't JSON gives a discarded value, not an exception.
    json Call(const std::string& path, const json& body, const std::string& ticket = "") {
        httplib::Headers headers;
        if (!ticket.empty())
            headers.emplace("X-Authorization", ticket);
        auto res = mClient->Post(path.c_str(), headers, body.dump(), "application/json");
        EXPECT_TRUE(res);
        return res ? json::parse(res->body, nullptr, false) : json();
    }

    fs::path mDir;
    std::unique_ptr<Server::BackendServer> mServer;
    std::unique_ptr<httplib::Client> mClient;
};

TEST_F(LiveRoutesTest, LobbyAnswersFollowTheSeededScript) {
    // The extra braces make "lobbies" an array of one object. Without them it would be an object
    // with two members, and size() below would count 2.
    const json live = {{"lobbies", {{{"sessionId", 1}, {"username", "Ana"}}}}, {"roomCap", 2}};
    ASSERT_TRUE(
        mServer->ApplySeed({{"lobby", json::array({live, 500, json::object()})}, {"lobbyAuthMessage", "denied"}}).ok());
    auto auth = mClient->Put("/lobby/v5/authenticateWeb", R"({"playerId":"p"})", "application/json");
    ASSERT_TRUE(auth);
    EXPECT_EQ(json::parse(auth->body), json({{"Message", "denied"}}));
    std::vector<int> statuses;
    std::vector<std::size_t> lobbies;
    // Four requests run against three script entries: the lobby, the bare status 500 and an empty
    // object. The fourth, past the end, is expected to answer like the third: 200 with no lobbies.
    for (int i = 0; i < 4; ++i) {
        auto res =
            mClient->Post("/lobby/v5/getMultiplayerLobbiesForStripWebV2", R"({"playerId":"p"})", "application/json");
        ASSERT_TRUE(res);
        statuses.push_back(res->status);
        // The 500's body need not be JSON: contains() is false on a discarded value, so it counts
        // as 0 lobbies.
        const auto body = json::parse(res->body, nullptr, false);
        lobbies.push_back(body.contains("lobbies") ? body["lobbies"].size() : 0);
    }
    EXPECT_EQ(statuses, (std::vector<int>{200, 500, 200, 200}));
    EXPECT_EQ(lobbies, (std::vector<std::size_t>{1, 0, 0, 0}));
    // A new seed starts its script from the top.
    ASSERT_TRUE(mServer->ApplySeed({{"lobby", json::array({500, live})}}).ok());
    // The new script leads with 500, so a 200 here would mean the old script or the old position
    // was still in use.
    auto res = mClient->Post("/lobby/v5/getMultiplayerLobbiesForStripWebV2", "{}", "application/json");
    EXPECT_EQ(res->status, 500);
}

TEST_F(LiveRoutesTest, TitleDataAndNewsNameTheBackend) {
    ASSERT_TRUE(mServer
                    ->ApplySeed({{"titleData", {{"community_info", R"({"uri":"{backend}/stream/live.html"})"}}},
                                 {"news",
                                  {{{"newsId", "n1"},
                                    {"title", "T"},
                                    {"body", {{"button0_action_url", "{backend}/a"}}},
                                    {"timestamp", "2026-12-01T10:00:00Z"}}}}})
                    .ok());
    const json infoRequest = {{"GetTitleData", true}, {"TitleDataKeys", {"community_info"}}};
    const json login = Call("/Client/LoginWithCustomID",
                            {{"CustomId", "live-1"}, {"CreateAccount", true}, {"InfoRequestParameters", infoRequest}});
    const std::string ticket = login["data"]["SessionTicket"];
    const std::string base = mServer->BaseUrl();
    // The title data value is a string that holds JSON, so it is compared as text, character for
    // character, with "{backend}" replaced by the base URL.
    const std::string community = R"({"uri":")" + base + R"(/stream/live.html"})";
    // The game reads the title data from the login's combined answer as much as from its own call.
    EXPECT_EQ(login["data"]["InfoResultPayload"]["TitleData"]["community_info"], community);
    const json combined = Call("/Client/GetPlayerCombinedInfo", {{"InfoRequestParameters", infoRequest}}, ticket);
    EXPECT_EQ(combined["data"]["InfoResultPayload"]["TitleData"]["community_info"], community);
    const json data = Call("/Client/GetTitleData", {{"Keys", {"community_info"}}}, ticket);
    EXPECT_EQ(data["data"]["Data"]["community_info"], community);
    const json news = Call("/Client/GetTitleNews", {{"Count", 10}}, ticket);
    // The seed gives the news body as an object, but the answer carries it as a string, hence the
    // second parse.
    EXPECT_EQ(json::parse(news["data"]["News"][0]["Body"].get<std::string>())["button0_action_url"], base + "/a");
}

} // namespace
