// The debug switches of the built game: usage errors before the first frame, a label the menu
// has no row for ends the run with exit code 3.

#include "server/SqliteConnection.h"
#include "tests/e2e/GameRun.h"
#include "tests/harness/HeadlessApp.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

namespace {

TEST(DebugSwitchesRunTest, UsageErrors) {
    struct Case {
        const char* arguments;
        const char* says;
    };
    const Case cases[] = {
        {"--debug-press Coins", "mirelo: --debug-press needs --debug"},
        {"--debug-menu", "mirelo: --debug-menu needs --debug"},
        {"--scene debug_encounters", "needs --debug"},
        {"--debug --debug-panel sideways", "--debug-panel takes closed, full, partial or console"},
        {"--debug --debug-set Coins", "--debug-set takes LABEL=VALUE"},
    };
    for (const Case& c : cases) {
        const auto run = E2e::RunGame(c.arguments);
        EXPECT_EQ(run.exitCode, 2) << c.arguments;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << c.arguments << "\n" << run.output;
    }
}

TEST(DebugSwitchesRunTest, ALabelWithoutARowEndsTheRun) {
    const std::string data = std::string(MIRELO_TEST_BINARY_DIR) + "/debug-switches-data";
    std::filesystem::remove_all(data); // a fresh player each run
    const auto run = E2e::RunGame("--headless --frames 1200 --data " + data + E2e::AsGuest(data) +
                                  " --debug --debug-set Coins=5 --debug-press Nope");
    EXPECT_EQ(run.exitCode, 3) << run.output;
    EXPECT_NE(run.output.find("No debug entry: Nope"), std::string::npos) << run.output;
}

// The edit goes through the wallet to the backend: the embedded backend's "global" record.
TEST(DebugSwitchesRunTest, ASetBalanceIsUploadedToTheBackend) {
    Testing::HeadlessApp app; // a fresh temporary folder
    const std::string data = app.DataPath() + "/data";
    const auto run =
        E2e::RunGame("--headless --frames 600 --data " + data + E2e::AsGuest(data) + " --debug --debug-set Coins=250");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::string error;
    auto db = Server::SqliteConnection::Open(data + "/backend.sqlite", error);
    ASSERT_TRUE(db) << error;
    auto& query = db->Prepare("SELECT value FROM user_data WHERE key = ?");
    query.Bind(1, std::string_view("global"));
    ASSERT_TRUE(query.Step()) << run.output;
    const auto record = nlohmann::json::parse(query.Text(0), nullptr, false);
    EXPECT_EQ(record.value("mCoins", -1), 250) << query.Text(0);
}

} // namespace
