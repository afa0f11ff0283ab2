/*
 * Runs the built game's board simulation as its own process and judges it by the printed events
 * and the exit code, so equal seeds must give equal text.
 */
#include <gtest/gtest.h>

#include "tests/e2e/GameRun.h"

namespace {

TEST(BoardGameSimTest, PlaysTheSampleBoardInlineTheSameWayEachTime) {
    const auto first = E2e::RunGame("--headless --boardgame-sim 1 --boardgame-seed 7");
    ASSERT_EQ(first.exitCode, 0) << first.output;
    // Position 0 means that no other text comes before the first event.
    EXPECT_EQ(first.output.rfind("Event:Game_Start\n", 0), 0u) << first.output.substr(0, 200);
    EXPECT_NE(first.output.find("Event:Round_Start Round:0\n"), std::string::npos);
    EXPECT_NE(first.output.find("Event:Game_Over Player:"), std::string::npos);
    // The whole output is compared, so one changed event is enough to fail.
    EXPECT_EQ(E2e::RunGame("--headless --boardgame-sim 1 --boardgame-seed 7").output, first.output);
    EXPECT_NE(E2e::RunGame("--headless --boardgame-sim 1 --boardgame-seed 8").output, first.output);
}

TEST(BoardGameSimTest, BadCountsAreUsageErrors) {
    for (const char* arguments : {"--boardgame-sim 0", "--boardgame-sim x", "--boardgame-seed -1"}) {
        EXPECT_EQ(E2e::RunGame(arguments).exitCode, 2) << arguments;
    }
}

} // namespace
