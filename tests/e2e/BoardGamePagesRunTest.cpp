// The board game's pages in the built game: the chosen figure and a visit to the postcards
// survive a restart through the embedded backend.
#include "tests/e2e/GameRun.h"
#include "tests/harness/HeadlessApp.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

class BoardGamePagesRunTest : public ::testing::Test {
protected:
    Testing::HeadlessApp app; // a fresh temporary folder
    fs::path Folder() const { return app.DataPath(); }

    E2e::GameRun Play(const std::string& script) {
        const fs::path file = Folder() / "script.txt";
        std::ofstream(file) << script;
        const std::string data = (Folder() / "run").string();
        // A returning guest is asked to link an account: "guest" again says not now.
        return E2e::RunGame("--headless --debug --story-name Ren:they --frames 9000 --data " + data +
                            " --answer guest,guest --shared-ids " + data + "/shared-ids --input " + file.string());
    }
};

TEST_F(BoardGamePagesRunTest, TheFigureIsAskedForOnceAndTheRewardPagesAreReachedWithTaps) {
    const std::string open = "tap Dailies\ntap amorvaneButton\n";
    // The first start meets the sample news at the story home: the sale, then the trailer's promo.
    auto first = Play("tap GreenButton0\ntap AltCloseButton0\n" + open +
                      "tap choice3\ntap confirmButton\nwait 2\ntap RewardViewBtn\nwait 1\nback\n"
                      "tap GalleryBtn\nwait 1\nback\nwait 2\nquit\n");
    ASSERT_EQ(first.exitCode, 0) << first.output;

    // Saved and uploaded: the next start does not ask again.
    auto second = Play(open + "wait 1\ntap confirmButton\nquit\n");
    EXPECT_EQ(second.exitCode, 3) << second.output;
    EXPECT_NE(second.output.find("no active 'confirmButton'"), std::string::npos) << second.output;
}

} // namespace
