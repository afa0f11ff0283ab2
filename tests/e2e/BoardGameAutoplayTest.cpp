// The board game played by taps in the built game: to its end, the same way for a seed, and
// a game left mid-way keeps the play it spent.
#include "tests/e2e/GameRun.h"
#include "tests/harness/HeadlessApp.h"

#include "engine/io/ImageData.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// The mean of the red, green and blue of every pixel; -1 for a file that is no picture.
double Brightness(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto image = Engine::ImageData::DecodePng(bytes);
    if (!image || image->pixels.empty())
        return -1;
    double sum = 0;
    for (std::size_t i = 0; i < image->pixels.size(); i += 4)
        sum += image->pixels[i] + image->pixels[i + 1] + image->pixels[i + 2];
    return sum / (3.0 * static_cast<double>(image->pixels.size() / 4));
}

class BoardGameAutoplayTest : public ::testing::Test {
protected:
    Testing::HeadlessApp app; // a fresh temporary folder
    fs::path Folder() const { return app.DataPath(); }
    fs::path Records() const { return Folder() / "records"; }
    E2e::GameRun Run(const std::string& arguments, const fs::path& data) {
        fs::create_directories(Records());
        // A returning guest is asked to link an account: "guest" again says not now.
        return E2e::RunGame("--headless --data " + data.string() + " --answer guest,guest --shared-ids " +
                            (data / "shared-ids").string() + " --debug --local-records " + Records().string() + " " +
                            arguments);
    }
    std::string AppRecord() const {
        std::ifstream in(Records() / "global.json");
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static std::string GameOverLine(const std::string& output) {
        const auto at = output.find("mirelo: boardgame autoplay: game over");
        return at == std::string::npos ? std::string() : output.substr(at, output.find('\n', at) - at);
    }
};

TEST_F(BoardGameAutoplayTest, TapsFromTheMainMenuToTheEndOfAGameTheSameWayForASeed) {
    const auto run = Run("--boardgame-autoplay --boardgame-seed 3 --frames 60000", Folder() / "a");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string line = GameOverLine(run.output);
    ASSERT_FALSE(line.empty()) << run.output;
    EXPECT_NE(AppRecord().find("\"mNumPlaysRemain\":2"), std::string::npos) << AppRecord();

    // A new player again: the first-time tips show again, so the taps match.
    fs::remove_all(Records());
    const auto again = Run("--boardgame-autoplay --boardgame-seed 3 --frames 60000", Folder() / "b");
    EXPECT_EQ(GameOverLine(again.output), line);
}

TEST_F(BoardGameAutoplayTest, AGameLeftMidwayKeepsItsSpentPlayAndTheNextGameStartsAfresh) {
    const fs::path script = Folder() / "quit.txt";
    std::ofstream(script) << "wait 20\nquit\n";
    const fs::path data = Folder() / "d";
    const auto quit = Run("--boardgame-autoplay --input " + script.string() + " --frames 60000", data);
    ASSERT_EQ(quit.exitCode, 0) << quit.output;
    EXPECT_TRUE(GameOverLine(quit.output).empty()) << "quit mid-game";
    EXPECT_NE(AppRecord().find("\"mNumPlaysRemain\":2"), std::string::npos) << AppRecord();

    const auto next = Run("--boardgame-autoplay --frames 60000", data);
    ASSERT_EQ(next.exitCode, 0) << next.output;
    EXPECT_FALSE(GameOverLine(next.output).empty()) << next.output;
    EXPECT_NE(AppRecord().find("\"mNumPlaysRemain\":1"), std::string::npos) << AppRecord();
}

TEST_F(BoardGameAutoplayTest, TheBoardIsDrawnByDayAndDarkerByNight) {
    const fs::path script = Folder() / "shots.txt";
    const fs::path day = Folder() / "day.png", night = Folder() / "night.png";
    // For seed 3 the first night is under way 72 s in, after the opponent roulette.
    std::ofstream(script) << "wait 12\nscreenshot " << day.string() << "\nwait 60\nscreenshot " << night.string()
                          << "\nquit\n";
    const auto run =
        Run("--boardgame-autoplay --boardgame-seed 3 --input " + script.string() + " --frames 60000", Folder() / "s");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const double dayLight = Brightness(day), nightLight = Brightness(night);
    ASSERT_GT(dayLight, 0) << run.output;
    ASSERT_GT(nightLight, 0) << run.output;
    EXPECT_GT(dayLight, nightLight + 40) << "day " << dayLight << ", night " << nightLight;
}

} // namespace
