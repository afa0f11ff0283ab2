// The sample story played by the built game: resuming in a new process on the same records,
// the upright/reversed tally, and a priced pick paid, replayed free and refused.
#include "tests/e2e/GameRun.h"
#include "tests/harness/HeadlessApp.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

Json ReadJson(const fs::path& path) { return Json::parse(ReadAll(path), nullptr, false); }

// The story record's slot 0 and the tally of its first chapter (0 when none was recorded).
int Tally(const Json& story) {
    for (const Json& chapter : story["mSaveData"][0]["mChapterSaveData"])
        return chapter.value("mChoiceVal", 0);
    return 0;
}

class StoryRunTest : public ::testing::Test {
protected:
    Testing::HeadlessApp app; // a fresh temporary folder
    fs::path Folder() const { return fs::path(app.DataPath()); }
    fs::path Records() const { return Folder() / "records"; }

    // One process of the game on the demo scene, its records in Records(); returns the dump.
    // Picks "-": the player does nothing (no taps either).
    Json Play(const std::string& picks, int frames, const std::string& name = "dump") {
        const fs::path dump = Folder() / (name + ".json");
        const E2e::GameRun run = E2e::RunGame(
            "--headless --debug --scene Demo_Narrative --story-name Ada:she --data " + (Folder() / "data").string() +
            // A returning guest is asked to link an account: "guest" again says not now.
            " --answer guest,guest --shared-ids " + (Folder() / "data" / "shared-ids").string() + " --local-records " +
            Records().string() + (picks == "-" ? "" : " --story-picks '" + picks + "'") + " --frames " +
            std::to_string(frames) + " --story-dump " + dump.string());
        EXPECT_EQ(run.exitCode, 0) << run.output;
        return ReadJson(dump);
    }
    void SetCoins(int coins) {
        Json app = ReadJson(Records() / "global.json");
        app["mCoins"] = coins;
        std::ofstream(Records() / "global.json") << app.dump();
    }
    // Analytics events of that name logged so far, newest last.
    std::vector<Json> Events(const std::string& name) const {
        std::vector<Json> events;
        std::istringstream lines(ReadAll(Folder() / "data" / "analytics-debug.jsonl"));
        for (std::string line; std::getline(lines, line);) {
            Json event = Json::parse(line, nullptr, false);
            if (event.is_object() && event.value("name", "") == name)
                events.push_back(std::move(event));
        }
        return events;
    }
};

TEST_F(StoryRunTest, StoppedAtTheSecondMenuANewProcessResumesAtEndWithTheSameStage) {
    // Be kind (Upright, High: +3 of the tiers [1, 2, 3]), then stop at the second menu.
    const Json stopped = Play("0", 900, "stopped");
    EXPECT_EQ(stopped["say"]["text"], "Goodbye, Ada.");
    EXPECT_EQ(stopped["variables"]["upright"], true);
    EXPECT_EQ(Tally(ReadJson(Records() / "story.json")), 3);

    const Json resumed = Play("-", 120, "resumed");
    ASSERT_EQ(resumed["executingBlocks"].size(), 1u);
    EXPECT_EQ(resumed["executingBlocks"][0]["block"], "End");
    EXPECT_EQ(resumed["say"]["text"], "The road is bright.");
    EXPECT_EQ(resumed["say"]["name"], "");
    // The stage, camera and music as they were when "End" started.
    ASSERT_EQ(resumed["characters"].size(), 2u);
    EXPECT_EQ(resumed["characters"][0]["name"], "Kesh");
    EXPECT_EQ(resumed["characters"][0]["position"], "Left");
    EXPECT_EQ(resumed["characters"][0]["sprites"][1], "Assets/Art/Portraits/Demo/Kesh_FaceSad.png");
    EXPECT_EQ(resumed["characters"][1]["position"], "Right");
    EXPECT_EQ(resumed["camera"]["position"], Json::array({0.0, 0.0}));
    EXPECT_FLOAT_EQ(resumed["camera"]["size"].get<float>(), 4.8f);
    EXPECT_EQ(resumed["music"]["clip"], "Assets/Audio/Music/Demo_Theme.wav");
    EXPECT_EQ(resumed["music"]["playing"], true);
    EXPECT_EQ(resumed["variables"]["nombre"], "Ada");
    EXPECT_EQ(resumed["variables"]["farewells"], 0);
}

TEST_F(StoryRunTest, ReversedPicksLowerTheTallyAndATimeOutLeavesIt) {
    const Json cruel = Play("1", 400);
    EXPECT_EQ(Tally(ReadJson(Records() / "story.json")), -3);
    EXPECT_EQ(cruel["variables"]["upright"], false);

    fs::remove(Records() / "story.json");
    Play("", 700); // nothing pressed: the 5 s timer leads on
    EXPECT_EQ(Tally(ReadJson(Records() / "story.json")), 0);
}

TEST_F(StoryRunTest, APricedPickIsPaidOnceRecordedAndRefusedWithoutTheCoins) {
    Play("-", 120); // makes the records (the name dialog's answer uploads the app record)
    SetCoins(20);
    Play("2", 400);
    Json wallet = ReadJson(Records() / "global.json");
    EXPECT_EQ(wallet["mCoins"], 5);
    // FNV-1a of "Flowchart_Start": the paid choice of the block holding the priced option.
    EXPECT_EQ(wallet["mPaidChoices"], Json::array({3184019552u}));
    const auto rewards = Events("got_reward");
    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_EQ(rewards[0]["attributes"]["content_id"], "JUICYMENU.Demo 1.14");
    EXPECT_EQ(rewards[0]["attributes"]["content_type"], "JuicyChoice");
    EXPECT_EQ(rewards[0]["attributes"]["view"], "StoryJuicyMenu");
    const auto choices = Events("scene_choice");
    ASSERT_EQ(choices.size(), 1u);
    EXPECT_EQ(choices[0]["attributes"]["choice_text"], "Share the secret");
    EXPECT_EQ(choices[0]["metrics"]["cost"], 15);

    // The same choice again, in a fresh chapter: free.
    fs::remove(Records() / "story.json");
    const Json again = Play("2", 400);
    EXPECT_EQ(ReadJson(Records() / "global.json")["mCoins"], 5);
    EXPECT_EQ(again["say"]["text"], "Goodbye, Ada.");

    // Without the coins (and no paid record) the options stay up.
    std::filesystem::remove(Records() / "story.json");
    Json poor = ReadJson(Records() / "global.json");
    poor["mCoins"] = 10;
    poor["mPaidChoices"] = Json::array();
    std::ofstream(Records() / "global.json") << poor.dump();
    const Json refused = Play("2", 240);
    EXPECT_EQ(ReadJson(Records() / "global.json")["mCoins"], 10);
    ASSERT_EQ(refused["executingBlocks"].size(), 0u);
    EXPECT_EQ(refused["say"]["text"], "Welcome, madam.");
}

} // namespace
