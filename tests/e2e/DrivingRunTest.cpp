// Driving the built game from outside: scripted input, the end-of-run lines, the debug log,
// and the command line's exit codes.
#include "tests/e2e/GameRun.h"
#include "tests/harness/HeadlessApp.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

using E2e::GameRun;
using E2e::RunGame;

// Reads in binary so that the bytes of a picture arrive unchanged. A file that cannot be opened
// gives an empty string, not an error, so callers check the size or that the file exists first.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The log with the values of the fields that carry a fresh identifier by definition blanked:
// each run is a new device with a new account.
std::string WithoutIdentifiers(std::string text) {
    // The first group keeps the field's name and only the value goes: "player_id":"A1" becomes
    // "player_id":"". The field itself stays, so a log that lacks it still differs.
    static const std::regex ids(R"re("(analytics_guid|playfab_id|player_id|playfab_device_id)":"[^"]*")re");
    return std::regex_replace(text, ids, "\"$1\":\"\"");
}

// Counts the lines that begin with the prefix; one that has it further along does not count.
int CountLines(const std::string& output, const std::string& prefix) {
    int count = 0;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);)
        count += line.rfind(prefix, 0) == 0;
    return count;
}

// A fresh run on the system clock meets the sample news at the story home: the sale with its OK
// button, then the trailer's promo with its close button.
const std::string kNews = "tap GreenButton0\ntap AltCloseButton0\n";

// The game runs as a separate process, so the app here only lends its temporary folder, and the
// tests see the game through its output, its exit code and the files it writes.
class DrivingRunTest : public ::testing::Test {
protected:
    Testing::HeadlessApp app; // a fresh temporary folder
    fs::path Folder() const { return app.DataPath(); }

    // Runs a fresh headless game on `name`'s data folder with the script given.
    GameRun Play(const std::string& name, const std::string& script, const std::string& extra = "") {
        // The name picks both the script file and the data folder. A name used twice within one
        // test would start on the first run's data and no longer be a fresh device.
        const fs::path file = Folder() / (name + ".txt");
        std::ofstream(file) << script;
        const std::string data = (Folder() / name).string();
        // The frame limit ends a run whose script never gets to its quit. The extra switches come
        // last.
        return RunGame("--headless --frames 4000 --data " + data + E2e::AsGuest(data) + " --input " + file.string() +
                       " " + extra);
    }
};

TEST_F(DrivingRunTest, TheDailiesScriptShowsThePageAndEndsOnTheLeaveDialog) {
    const fs::path dailies = Folder() / "dailies.png", story = Folder() / "story.png";
    // Back on the dailies page raises the leave dialog, and quit ends the run while it is open, so
    // the closing lines name the scene and then the dialog directly below it.
    GameRun run = Play("a", kNews + "tap Dailies\nscreenshot " + dailies.string() + "\nback\nquit\n");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("mirelo: scene mainmenu\nmirelo: dialog app.leave\n"), std::string::npos) << run.output;

    // The counterpart without a back: the run ends with no dialog open. Its picture is the one the
    // other two pages are compared with.
    GameRun same = Play("b", kNews + "tap Story\nscreenshot " + story.string() + "\nquit\n");
    EXPECT_EQ(same.exitCode, 0) << same.output;
    EXPECT_EQ(CountLines(same.output, "mirelo: dialog"), 0) << same.output;
    // A tap at a point: the Community tab, bottom right in reference pixels from the top left.
    const fs::path community = Folder() / "community.png";
    GameRun point = Play("c", kNews + "tap Story\ntap 900 1850\nscreenshot " + community.string() + "\nquit\n");
    EXPECT_EQ(point.exitCode, 0) << point.output;

    const std::string png = ReadAll(dailies);
    // A PNG file opens with an eight-byte signature whose second to fourth bytes spell PNG. The
    // size is asserted first because substr throws when it starts past the end of an empty string.
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
    EXPECT_NE(png, ReadAll(story)) << "the tap changed the page";
    EXPECT_NE(ReadAll(community), ReadAll(story));
    EXPECT_NE(ReadAll(community), png);
}

TEST_F(DrivingRunTest, AStepThatCannotCompleteEndsTheRunWithExit3) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"wait 0.5\ntap Nowhere\n", "mirelo: input line 2: no active 'Nowhere'\n"},
        // The first step waits for the story home's news popup, whose blocker covers the tabs;
        // so does the leave dialog's.
        {"tap Dailies\n", "mirelo: input line 1: no active 'Dailies'\n"},
        {kNews + "tap Story\nback\ntap Dailies\n", "mirelo: input line 5: no active 'Dailies'\n"},
        {kNews + "tap Dailies\nscreenshot " + (Folder() / "missing/x.png").string() + "\n",
         "mirelo: input line 4: cannot"},
    };
    int n = 0;
    for (const auto& [script, line] : cases) {
        // The counter gives each case its own data folder, so each one meets the news again.
        GameRun run = Play("fail" + std::to_string(n++), script);
        EXPECT_EQ(run.exitCode, 3) << script << run.output;
        EXPECT_NE(run.output.find(line), std::string::npos) << script << run.output;
    }
}

TEST_F(DrivingRunTest, TheSameSeedClockAndInputWriteTheSameDebugLog) {
    // Goes through a pause, a timed wait and several pages, so the logs have more than a start and
    // an end to agree on.
    const std::string script = kNews + "tap Dailies\npause\nwait 1\nresume\ntap Community\ntap Story\nback\nquit\n";
    const std::string fixed = "--debug --seed 42 --clock 2026-12-28T17:00:00Z";
    ASSERT_EQ(Play("one", script, fixed).exitCode, 0);
    ASSERT_EQ(Play("two", script, fixed).exitCode, 0);
    const fs::path one = Folder() / "one/analytics-debug.jsonl", two = Folder() / "two/analytics-debug.jsonl";
    // Without this check two missing logs would both read as empty text and pass as equal.
    ASSERT_TRUE(fs::exists(one));
    EXPECT_EQ(WithoutIdentifiers(ReadAll(one)), WithoutIdentifiers(ReadAll(two)));

    // The same script without --debug, on a folder of its own, must leave no log at all.
    ASSERT_EQ(Play("plain", script).exitCode, 0);
    EXPECT_FALSE(fs::exists(Folder() / "plain/analytics-debug.jsonl")) << "written only with --debug";
}

TEST_F(DrivingRunTest, BadCommandLinesAreUsageErrorsBeforeTheFirstFrame) {
    const fs::path script = Folder() / "bad.txt";
    std::ofstream(script) << "tap Dailies\njump\n";
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"--frames", "mirelo: --frames needs a value"},
        {"--clock 2024-03-01T17:00", "mirelo: --clock takes"},
        {"--input " + script.string(), "mirelo: input line 2: unknown step 'jump'"},
        {"--input " + (Folder() / "none.txt").string(), "mirelo: cannot read the input file"},
        {"--scene debug_widgets", "needs --debug"},
        {"--debug --scene debug_nothing_here", "mirelo: --scene: the game has no scene 'debug_nothing_here'"},
    };
    for (const auto& [arguments, mention] : cases) {
        // The faulty arguments follow valid ones, so a lone --frames at the end is refused
        // although an earlier --frames had its value.
        GameRun run = RunGame("--headless --frames 5 --data " + (Folder() / "d").string() + " " + arguments);
        EXPECT_EQ(run.exitCode, 2) << arguments << run.output;
        EXPECT_NE(run.output.find(mention), std::string::npos) << arguments << run.output;
        // Just one line of the game's own: the fault, with nothing after it.
        EXPECT_EQ(CountLines(run.output, "mirelo:"), 1) << arguments << run.output;
        EXPECT_EQ(run.output.find("mirelo: scene"), std::string::npos) << "no frame ran: " << run.output;
    }
    GameRun help = RunGame("--help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.output.find("--input FILE"), std::string::npos) << help.output;
}

TEST_F(DrivingRunTest, ASceneTheGameDoesNotHaveLeavesTheMainMenu) {
    const std::string data = (Folder() / "s").string();
    // There is no script here, so the frame limit ends the run. Unlike the unknown debug scene
    // above, which is refused with exit 2, this name is reported and the run goes on to a normal
    // exit.
    GameRun run = RunGame("--headless --frames 600 --scene NoSuchChapter --data " + data + E2e::AsGuest(data));
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("mirelo: --scene: the game has no scene 'NoSuchChapter'"), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("mirelo: scene mainmenu"), std::string::npos) << run.output;
}

TEST_F(DrivingRunTest, AWindowWithoutADisplaySaysWhyItCouldNotOpen) {
    // The variables are removed for the child process only, and --headless is left out so that the
    // game tries to open a real window.
    GameRun run = E2e::RunGameIn("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER",
                                 "--frames 5 --data " + (Folder() / "w").string());
    // Exit 1 keeps this failure apart from a usage error, 2, and a step that could not complete,
    // 3.
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("mirelo: the window could not open: No display"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("mirelo: scene"), std::string::npos) << "no run without the window: " << run.output;
}

} // namespace
