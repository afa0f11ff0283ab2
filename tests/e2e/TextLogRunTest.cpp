// The story text log in the built game: the log button and the close button are reached with
// taps as a player's pointer would, and the back key closes the log.
#include "tests/e2e/GameRun.h"
#include "tests/harness/HeadlessApp.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

TEST(TextLogRunTest, TheLogOpensFromItsButtonAndClosesByTapAndByTheBackKey) {
    Testing::HeadlessApp app; // a fresh temporary folder
    const fs::path folder = app.DataPath();
    const fs::path script = folder / "log.txt";
    // A tap that cannot press its button ends the run with exit 3.
    std::ofstream(script) << "wait 10\n"
                             "tap TextLogBtn\n"
                             "wait 1\n"
                             "tap CloseButton\n"
                             "wait 1\n"
                             "tap TextLogBtn\n"
                             "wait 1\n"
                             "back\n"
                             "wait 1\n"
                             "tap TextLogBtn\n"
                             "quit\n";
    const E2e::GameRun run =
        E2e::RunGame("--headless --debug --scene Demo_Narrative --story-name Ada:she --story-picks '' --data " +
                     (folder / "data").string() + " --answer guest,guest --shared-ids " +
                     (folder / "data" / "shared-ids").string() + " --input " + script.string() + " --frames 6000");
    EXPECT_EQ(run.exitCode, 0) << run.output;
}

} // namespace
