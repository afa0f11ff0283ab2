// Runs the built game as a process and checks what it left behind.
#include "tests/e2e/GameRun.h"
#include "tests/harness/HeadlessApp.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using E2e::GameRun;
using E2e::RunGame;

// Starts the built executable on a folder inside the harness's temporary path, then judges it by
// exit code, printed output and files left on disk. Each test creates the folder Data() names and
// puts any damaged or substitute files in place before RunGame, because the run works on what it
// finds there. The run's output is streamed into most checks, so a failure shows what the game
// printed.
class HeadlessRunTest : public ::testing::Test {
protected:
    Testing::HeadlessApp app; // a fresh temporary data folder
    // Only builds the path. The subfolder keeps the game's files apart from others a test puts
    // under DataPath(), such as the "install" copy below.
    std::string Data() const { return app.DataPath() + "/game"; }
};

TEST_F(HeadlessRunTest, ReachesTheMainMenuAndWritesTheSessionRecordOnQuit) {
    fs::create_directories(Data());
    GameRun run = RunGame("--headless --frames 240 --data " + Data() + E2e::AsGuest(Data()));
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("mirelo: scene mainmenu"), std::string::npos) << run.output;

    fs::path session = fs::path(Data()) / "MireloSessionSave.bin";
    ASSERT_TRUE(fs::exists(session)) << run.output;
    std::ifstream in(session);
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions off, broken JSON gives a discarded value that is not an object, so the next
    // check fails and prints the text. That check must precede value(), which throws on a
    // non-object; a missing mVersion reads as 0 and fails too.
    auto record = nlohmann::json::parse(text.str(), nullptr, false);
    ASSERT_TRUE(record.is_object()) << text.str();
    EXPECT_EQ(record.value("mVersion", 0), 1);
    // The embedded backend kept its database in the data folder.
    EXPECT_TRUE(fs::exists(fs::path(Data()) / "backend.sqlite"));
}

// Binary mode keeps every byte as stored, and a file that cannot be opened reads as an empty
// string.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A damaged backend database is kept aside, never deleted, and the game goes on on a fresh one.
TEST_F(HeadlessRunTest, ADamagedBackendDatabaseIsKeptAsideAndTheGameGoesOn) {
    fs::create_directories(Data());
    // This first run makes the sound database that every case below starts from.
    ASSERT_EQ(RunGame("--headless --frames 60 --data " + Data() + E2e::AsGuest(Data())).exitCode, 0);
    const fs::path db = fs::path(Data()) / "backend.sqlite";
    const std::string sound = ReadBytes(db);
    // The garbling below writes up to offset 6 * 4096 + 4095 = 28671, so more than 32768 bytes
    // keeps it inside the file.
    ASSERT_GT(sound.size(), 8u * 4096u);

    const struct {
        const char* what;
        std::function<void()> damage;
    } cases[] = {
        {"random bytes",
         [&] {
             std::string noise(sound.size(), '\0');
             // A fixed formula rather than a random source, so each run sees the same bytes: index
             // 0 gives 0 and index 1 gives 187.
             for (std::size_t i = 0; i < noise.size(); ++i)
                 noise[i] = static_cast<char>((i * 2654435761u) >> 13);
             std::ofstream(db, std::ios::binary | std::ios::trunc) << noise;
         }},
        {"truncated",
         [&] { std::ofstream(db, std::ios::binary | std::ios::trunc) << sound.substr(0, sound.size() / 3); }},
        {"garbled pages",
         [&] {
             std::string garbled = sound;
             // Overwrites the blocks at offsets 8192, 16384 and 24576. The first block stays
             // whole, so the file still opens with a valid SQLite header and the damage lies
             // deeper.
             for (std::size_t page : {2u, 4u, 6u})
                 for (std::size_t i = 0; i < 4096; ++i)
                     garbled[page * 4096 + i] = static_cast<char>(i * 37 + page);
             std::ofstream(db, std::ios::binary | std::ios::trunc) << garbled;
         }},
        {"a folder in its place",
         [&] {
             // The file has to go first, since a directory cannot be created under a regular file.
             // The "inside" entry later shows that the folder was moved with its contents.
             fs::remove(db);
             fs::create_directories(db / "inside");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the previous case's database and its set-aside copy, which share this prefix;
        // otherwise the count of copies below would grow with each case. remove_all is needed
        // because either may be a folder.
        for (const auto& entry : fs::directory_iterator(Data()))
            if (entry.path().filename().string().rfind("backend.sqlite", 0) == 0)
                fs::remove_all(entry.path());
        std::ofstream(db, std::ios::binary) << sound;
        c.damage();
        // Taken before the run, which puts a new database at this path; afterwards the damaged
        // bytes can only be compared from this copy.
        const bool folder = fs::is_directory(db);
        const std::string damaged = folder ? std::string() : ReadBytes(db);

        GameRun run = RunGame("--headless --frames 600 --data " + Data() + E2e::AsGuest(Data()));
        EXPECT_EQ(run.exitCode, 0) << run.output;
        EXPECT_NE(run.output.find("mirelo: scene mainmenu"), std::string::npos) << run.output;
        EXPECT_NE(run.output.find("is damaged"), std::string::npos) << run.output;
        std::vector<fs::path> aside;
        for (const auto& entry : fs::directory_iterator(Data()))
            if (entry.path().filename().string().rfind("backend.sqlite.corrupt-", 0) == 0)
                aside.push_back(entry.path());
        // Stops here unless there is exactly one copy, as aside[0] is read next.
        ASSERT_EQ(aside.size(), 1u);
        if (folder)
            EXPECT_TRUE(fs::exists(aside[0] / "inside"));
        else
            EXPECT_EQ(ReadBytes(aside[0]), damaged);
        // The explicit length 16 keeps the header's closing zero byte, which a plain C string
        // conversion would drop, leaving 15.
        EXPECT_EQ(ReadBytes(db).substr(0, 16), std::string("SQLite format 3\0", 16));
    }
}

// A database that cannot be written (here: a full device in its place) leaves the game running
// without its service: the login waits on the title screen with the reconnect dialog.
TEST_F(HeadlessRunTest, ABackendThatCannotStartLeavesTheGameRunning) {
    fs::create_directories(Data());
    // /dev/full can be opened, but each write to it fails with "no space left on device".
    fs::create_symlink("/dev/full", fs::path(Data()) / "backend.sqlite");
    GameRun run = RunGame("--headless --frames 240 --data " + Data() + E2e::AsGuest(Data()));
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("the embedded backend did not start"), std::string::npos) << run.output;
    // Both lines are matched as one string, so the dialog must directly follow the title scene
    // with nothing printed between.
    EXPECT_NE(run.output.find("mirelo: scene title\nmirelo: dialog app.connectionerror"), std::string::npos)
        << run.output;
}

// The game copied with its shipped core bundle garbled: once logged in, the title screen fetches
// it again from the backend's content and goes on to the main menu.
TEST_F(HeadlessRunTest, ADamagedShippedBundleIsFetchedAgainOnceLoggedIn) {
    const fs::path game = fs::path(app.DataPath()) / "install";
    fs::create_directories(game);
    // The damage is done to a copy, so the build's own bundles stay intact for other tests.
    fs::copy_file(MIRELO_EXE, game / "mirelo");
    fs::copy(fs::path(MIRELO_EXE).parent_path() / "StreamingAssets", game / "StreamingAssets",
             fs::copy_options::recursive);
    fs::path core;
    for (const auto& entry : fs::directory_iterator(game / "StreamingAssets" / "android"))
        if (entry.path().filename().string().rfind("core_", 0) == 0)
            core = entry.path();
    ASSERT_FALSE(core.empty());
    std::string bytes = ReadBytes(core);
    // Inverting all bits changes each of these 100 bytes whatever its value (0x00 becomes 0xFF),
    // while the file keeps its length.
    for (std::size_t i = 1000; i < 1100; ++i)
        bytes[i] = static_cast<char>(~bytes[i]);
    std::ofstream(core, std::ios::binary | std::ios::trunc) << bytes;

    fs::create_directories(Data());
    // The second argument runs the copied executable instead of the default one.
    GameRun run =
        E2e::RunGame("--headless --frames 3000 --data " + Data() + E2e::AsGuest(Data()), (game / "mirelo").string());
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("Shipped asset bundle " + core.filename().string() + " is damaged"), std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find("The title screen reports damaged content"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("mirelo: scene mainmenu"), std::string::npos) << run.output;
}

// Two frames and no guest answer: the run stops at the title, and running out of frames there must
// still count as a normal exit.
TEST_F(HeadlessRunTest, AShortRunEndsOnTheTitleAndStillExitsCleanly) {
    fs::create_directories(Data());
    GameRun run = RunGame("--headless --frames 2 --data " + Data());
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("mirelo: scene title"), std::string::npos) << run.output;
}

// Port 1 on the loopback address normally has no listener, so connections fail without leaving the
// machine.
TEST_F(HeadlessRunTest, UnreachableBackendGivenByAddressStillStarts) {
    fs::create_directories(Data());
    GameRun run =
        RunGame("--headless --frames 240 --backend http://127.0.0.1:1 --data " + Data() + E2e::AsGuest(Data()));
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("mirelo: scene title\nmirelo: dialog app.connectionerror"), std::string::npos)
        << run.output;
    // A backend given by address replaces the embedded one, so no database file may appear.
    EXPECT_FALSE(fs::exists(fs::path(Data()) / "backend.sqlite"));
}

} // namespace
