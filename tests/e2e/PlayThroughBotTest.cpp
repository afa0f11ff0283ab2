// The play-through bot driving the built game: its summary line, exit codes and run logs.
#include "tests/e2e/GameRun.h"
#include "tests/harness/HeadlessApp.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

int Count(const std::string& text, const std::string& what) {
    int count = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++count;
    return count;
}

class PlayThroughBotTest : public ::testing::Test {
protected:
    Testing::HeadlessApp app; // a fresh temporary folder
    fs::path Folder() const { return app.DataPath(); }
    E2e::GameRun Run(const std::string& arguments) {
        // A fresh folder's login is answered as a guest's.
        return E2e::RunGame("--headless --data " + Folder().string() + " --answer guest " + arguments);
    }
};

TEST_F(PlayThroughBotTest, ThePrologueIsPlayedToItsEndThenTheGameQuits) {
    const auto run = Run("--debug --bot prologue --frames 100000");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // Eight chapters, one choice group each; the route-selection dialog leads to the main menu.
    // The bot's line comes before the scene line (standard error may fall in between).
    const auto botLine = run.output.find("mirelo: bot completed prologue chapters 8 picks 8 credits 0\n");
    ASSERT_NE(botLine, std::string::npos) << run.output;
    EXPECT_NE(run.output.find("mirelo: scene mainmenu", botLine), std::string::npos) << run.output;
    const std::string events = ReadAll(Folder() / "analytics-debug.jsonl");
    EXPECT_EQ(Count(events, "\"chapter_end\""), 8);
    EXPECT_NE(events.find("\"PB05C3\""), std::string::npos);
    EXPECT_EQ(Count(events, "\"scene_choice\""), 8);
}

TEST_F(PlayThroughBotTest, AnInvalidScriptedRouteEndsTheRuns) {
    const fs::path routes = Folder() / "routes.json";
    std::ofstream(routes) << "[[99]]";
    const auto run = Run("--debug --bot prologue --bot-routes " + routes.string() + " --frames 100000");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("[warning] Found invalid route 0"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("All routes completed!"), std::string::npos);
    EXPECT_NE(run.output.find("On route 0/1"), std::string::npos);
    EXPECT_NE(run.output.find("mirelo: bot completed prologue chapters 0 picks 0"), std::string::npos);
}

TEST_F(PlayThroughBotTest, ScriptedPicksAndAChapterLimit) {
    const fs::path routes = Folder() / "routes.json";
    std::ofstream(routes) << "[[0, 1], [1]]";
    const auto run =
        Run("--debug --bot prologue --bot-routes " + routes.string() + " --bot-chapters 2 --frames 100000");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // Run 0 plays two chapters and stops at the second chapter end; run 1 starts over and its
    // one entry is spent in the first chapter, so the second chapter's group is invalid.
    EXPECT_EQ(run.output.find("Found invalid route 0"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("On route 1/2"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Found invalid route 1"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("mirelo: bot completed prologue chapters 3 picks 3"), std::string::npos) << run.output;
}

// The route bundles download only after a real login: the content build's bundles are put in the
// folder's bundle cache instead, as a download would leave them.
void SeedBundleCache(const fs::path& folder) {
    const fs::path built = fs::path(MIRELO_EXE).parent_path().parent_path().parent_path() / "content-out" / "bundles";
    for (const auto& file : fs::directory_iterator(built)) {
        const std::string name = file.path().filename().string();
        const fs::path target = folder / "bundles" / name;
        fs::create_directories(target);
        fs::copy_file(file.path(), target / name.substr(name.rfind('_') + 1));
    }
}

TEST_F(PlayThroughBotTest, KeshIsPlayedThroughOneEndingToTheCredits) {
    SeedBundleCache(Folder());
    const auto run = Run("--debug --bot kesh --frames 400000");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // 27 regular chapters and the two finale books of one ending.
    EXPECT_NE(run.output.find("mirelo: bot completed kesh chapters 29 picks "), std::string::npos) << run.output;
    EXPECT_NE(run.output.find(" credits 1\nmirelo: scene mainmenu"), std::string::npos) << run.output;
    const std::string events = ReadAll(Folder() / "analytics-debug.jsonl");
    EXPECT_EQ(Count(events, "\"chapter_end\""), 29);
    EXPECT_NE(events.find("\"KB06C1\""), std::string::npos);
    EXPECT_NE(events.find("\"KB19C1\""), std::string::npos);
}

TEST_F(PlayThroughBotTest, AFrameCapEndsTheRunAsStalled) {
    const auto run = Run("--debug --bot prologue --frames 400");
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("mirelo: bot stalled prologue chapters "), std::string::npos) << run.output;
    EXPECT_LT(run.output.find("mirelo: bot stalled"), run.output.find("mirelo: scene "));
}

TEST_F(PlayThroughBotTest, SwitchMistakesAreUsageErrors) {
    const fs::path bad = Folder() / "bad.json";
    std::ofstream(bad) << "[[1, -2]]";
    for (const std::string& arguments : std::vector<std::string>{
             "--bot prologue", "--debug --bot nobody", "--debug --bot-chapters 2",
             "--debug --bot kesh --bot-routes " + bad.string(), "--debug --bot kesh --bot-routes /nonexistent/r.json",
             "--debug --bot kesh --bot-chapters 0"}) {
        const auto run = Run(arguments);
        EXPECT_EQ(run.exitCode, 2) << arguments << "\n" << run.output;
    }
}

} // namespace
