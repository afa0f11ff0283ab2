// Runs the built game as a process and checks what it left behind.
#include "tests/e2e/GameRun.h"
#include "tests/harness/HeadlessApp.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

using E2e::GameRun;
using E2e::RunGame;

class HeadlessRunTest : public ::testing::Test {
protected:
    Testing::HeadlessApp app; // a fresh temporary data folder
    std::string Data() const { return app.DataPath() + "/game"; }
};

TEST_F(HeadlessRunTest, ReachesTheMainMenuAndWritesTheSessionRecordOnQuit) {
    fs::create_directories(Data());
    GameRun run = RunGame("--headless --frames 240 --data " + Data());
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("mirelo: scene mainmenu"), std::string::npos) << run.output;

    fs::path session = fs::path(Data()) / "MireloSessionSave.bin";
    ASSERT_TRUE(fs::exists(session)) << run.output;
    std::ifstream in(session);
    std::stringstream text;
    text << in.rdbuf();
    auto record = nlohmann::json::parse(text.str(), nullptr, false);
    ASSERT_TRUE(record.is_object()) << text.str();
    EXPECT_EQ(record.value("mVersion", 0), 1);
    // The embedded backend kept its database in the data folder.
    EXPECT_TRUE(fs::exists(fs::path(Data()) / "backend.sqlite"));
}

TEST_F(HeadlessRunTest, AShortRunEndsOnTheTitleAndStillExitsCleanly) {
    fs::create_directories(Data());
    GameRun run = RunGame("--headless --frames 2 --data " + Data());
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("mirelo: scene title"), std::string::npos) << run.output;
}

TEST_F(HeadlessRunTest, UnreachableBackendGivenByAddressStillStarts) {
    fs::create_directories(Data());
    GameRun run = RunGame("--headless --frames 240 --backend http://127.0.0.1:1 --data " + Data());
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("mirelo: scene mainmenu"), std::string::npos) << run.output;
    EXPECT_FALSE(fs::exists(fs::path(Data()) / "backend.sqlite"));
}

} // namespace
