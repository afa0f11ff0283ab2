// Saved keys under the save profile, scene reload and quit, full screen and the cursor, keys
// and axes, and the priority depth.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/scenefile/SceneCommandSchema.h"
#include "engine/scenefile/SceneFileReader.h"
#include "engine/ui/Cursor.h"
#include "engine/ui/Input.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Texture2D.h"
#include "narrative/Flowchart.h"
#include "narrative/StoryServices.h"
#include "narrative/TesselPrioritySignals.h"
#include "narrative/commands/SetSaveProfile.h"
#include "tests/harness/HeadlessApp.h"
#include "tests/narrative/StoryTestScene.h"

namespace {

using Engine::PlayerPrefs;

// Each case saves a variable, changes it and loads it back in one block, so the final text proves
// that the value came from the stored key. Three more commands try a key that was not saved, an
// empty key and a save without a variable.
TEST(StateCommandsTest, SavedVariablesRoundTripUnderTheProfileAndSubstitutedKey) {
    struct Case {
        const char* type;
        const char* saved;   // the variable's value when saved
        const char* changed; // set in between, undone by the load
        const char* profile; // none: the empty profile
        std::string key;     // the player preference written
        std::function<bool()> stored;
        const char* loaded; // the variable as text after the load
    };
    // The key is the profile, an underscore and the key text with {$nombre} replaced by Ada: p1
    // and v_{$nombre} give p1_v_Ada. With the empty profile the underscore stays, giving _v_Ada. A
    // Boolean is stored as the integer 1.
    const std::vector<Case> cases = {
        {"Boolean", "true", "false", "p1", "p1_v_Ada", [] { return PlayerPrefs::GetInt("p1_v_Ada") == 1; }, "True"},
        {"Integer", "7", "-2", "p1", "p1_v_Ada", [] { return PlayerPrefs::GetInt("p1_v_Ada") == 7; }, "7"},
        {"Float", "2.5", "0", "", "_v_Ada", [] { return PlayerPrefs::GetFloat("_v_Ada") == 2.5f; }, "2.5"},
        {"String", "\"Rose\"", "\"\"", "p1", "p1_v_Ada", [] { return PlayerPrefs::GetString("p1_v_Ada") == "Rose"; },
         "Rose"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // A new app for each case matters: the Float case sets no profile and still expects the
        // empty one, although the case before it used p1.
        Testing::HeadlessApp app;
        // Builds the SetSaveProfile command with its trailing comma, or nothing at all for the
        // empty profile, so that the command list stays valid JSON either way.
        const std::string profile =
            *c.profile
                ? std::string(R"({"itemId": 2, "type": "SetSaveProfile", "saveProfileName": ")") + c.profile + R"("},)"
                : "";
        auto objects = StoryTest::Build(StoryTest::SceneText(StoryTest::StartBlock(profile + R"(
                {"itemId": 3, "type": "SaveVariable", "key": "v_{$nombre}", "variable": "v"},
                {"itemId": 4, "type": "SetVariable", "variable": "v", "value": )" + c.changed +
                                                                                   R"(},
                {"itemId": 5, "type": "LoadVariable", "key": "v_{$nombre}", "variable": "v"},
                {"itemId": 6, "type": "LoadVariable", "key": "never_saved", "variable": "upright"},
                {"itemId": 7, "type": "SaveVariable", "key": "", "variable": "v"},
                {"itemId": 8, "type": "SaveVariable", "key": "lost"})"),
                                                             std::string(R"({"key": "v", "type": ")") + c.type +
                                                                 R"(", "value": )" + c.saved + "}"));
        app.StepFrames(1);
        EXPECT_EQ(Tessel::SetSaveProfile::SaveProfile(), c.profile);
        // Asserted rather than expected: without the key, the value checks below would say
        // nothing.
        ASSERT_TRUE(PlayerPrefs::HasKey(c.key));
        EXPECT_TRUE(c.stored());
        EXPECT_EQ(objects.flowchart->GetVariable("v")->ToText(), c.loaded);
        EXPECT_TRUE(objects.flowchart->GetBooleanVariable("upright")); // nothing saved: left alone
        // An empty key would be written as the bare prefix, p1_ or _, so that is the name to look
        // for.
        const std::string prefix = std::string(c.profile) + "_";
        EXPECT_FALSE(PlayerPrefs::HasKey(prefix)) << "an empty key stores nothing";
        EXPECT_FALSE(PlayerPrefs::HasKey(prefix + "lost")) << "no variable stores nothing";
    }
}

// Seeds the same key with no profile and under two profiles, then works under p1. Deleting gold
// must remove p1_gold and leave the other two.
TEST(StateCommandsTest, DeleteSaveKeyRemovesOnlyTheProfilesKeyAndOtherTypesAreNeitherSavedNorLoaded) {
    Testing::HeadlessApp app;
    PlayerPrefs::SetInt("gold", 5);
    PlayerPrefs::SetInt("p1_gold", 5);
    PlayerPrefs::SetInt("p2_gold", 5);
    // A stored value for the Color variable to be tempted by: if LoadVariable took it, tint would
    // change from #ff000080 to #00ff00.
    PlayerPrefs::SetString("p1_shade", "#00ff00");
    auto objects = StoryTest::Build(StoryTest::SceneText(StoryTest::StartBlock(R"(
        {"itemId": 2, "type": "SetSaveProfile", "saveProfileName": "p1"},
        {"itemId": 3, "type": "DeleteSaveKey", "key": "gold"},
        {"itemId": 4, "type": "DeleteSaveKey", "key": ""},
        {"itemId": 5, "type": "SaveVariable", "key": "tint", "variable": "tint"},
        {"itemId": 6, "type": "LoadVariable", "key": "shade", "variable": "tint"})"),
                                                         R"({"key": "tint", "type": "Color", "value": "#ff000080"})"));
    app.StepFrames(1);
    EXPECT_FALSE(PlayerPrefs::HasKey("p1_gold"));
    EXPECT_TRUE(PlayerPrefs::HasKey("p2_gold"));
    EXPECT_TRUE(PlayerPrefs::HasKey("gold"));
    // The save is refused before anything is written, so no preference appears beside the log
    // line.
    EXPECT_FALSE(PlayerPrefs::HasKey("p1_tint"));
    EXPECT_EQ(objects.flowchart->GetVariable("tint")->ToText(), "#ff000080");
    EXPECT_TRUE(app.Logs().Contains("SaveVariable: tint is not a Boolean, Integer, Float or String variable"));
    EXPECT_TRUE(app.Logs().Contains("LoadVariable: tint is not a Boolean, Integer, Float or String variable"));
}

// Records the three signals in one list, so the test checks their order against each other as well
// as their number.
TEST(StateCommandsTest, PrioritySignalsStartChangeAndEndAndTheDepthNeverGoesBelowZero) {
    Testing::HeadlessApp app;
    std::vector<std::string> seen;
    auto& start = Tessel::TesselPrioritySignals::OnTesselPriorityStart();
    auto& end = Tessel::TesselPrioritySignals::OnTesselPriorityEnd();
    auto& change = Tessel::TesselPrioritySignals::OnTesselPriorityChange();
    // Subscribed before the scene is built, so that the first start is not missed. The handlers
    // hold seen by reference, so it has to outlive the frame that raises the signals.
    start.Subscribe([&] { seen.push_back("start"); });
    end.Subscribe([&] { seen.push_back("end"); });
    change.Subscribe([&](int from, int to) { seen.push_back(std::to_string(from) + ">" + std::to_string(to)); });
    // The variable low starts at 9, so the 0 read at the end proves that the count command wrote
    // it.
    auto objects = StoryTest::Build(StoryTest::SceneText(StoryTest::StartBlock(R"(
        {"itemId": 2, "type": "TesselPriorityIncrease"},
        {"itemId": 3, "type": "TesselPriorityIncrease"},
        {"itemId": 4, "type": "TesselPriorityCount", "outVar": "high"},
        {"itemId": 5, "type": "TesselPriorityDecrease"},
        {"itemId": 6, "type": "TesselPriorityDecrease"},
        {"itemId": 7, "type": "TesselPriorityDecrease"},
        {"itemId": 8, "type": "TesselPriorityIncrease"},
        {"itemId": 9, "type": "TesselPriorityIncrease"},
        {"itemId": 10, "type": "TesselPriorityReset"},
        {"itemId": 11, "type": "TesselPriorityReset"},
        {"itemId": 12, "type": "TesselPriorityCount", "outVar": "low"})"),
                                                         R"({"key": "high", "type": "Integer"},
                                                            {"key": "low", "type": "Integer", "value": 9})"));
    app.StepFrames(1);
    EXPECT_EQ(objects.flowchart->GetIntegerVariable("high"), 2);
    EXPECT_EQ(objects.flowchart->GetIntegerVariable("low"), 0);
    // Start comes before the change that leaves 0, and end after the change that returns to it.
    // The third decrease meets depth 0 and raises nothing. The first reset goes from 2 to 0 in one
    // change, not two, and the second reset raises nothing.
    EXPECT_EQ(seen, (std::vector<std::string>{"start", "0>1", "1>2", "2>1", "1>0", "end", "start", "0>1", "1>2", "2>0",
                                              "end"}));
    // One line for the one decrease at 0; the reset at 0 does not log this.
    EXPECT_EQ(app.Logs().Count("Priority depth is already 0: not decreased"), 1);
}

TEST(StateCommandsTest, KeyAndAxisCommandsReadTheFrameInput) {
    Testing::HeadlessApp app;
    // The variables expected to end false, spaceUp, leftHeld and shift, start true, so a command
    // that wrote nothing would be caught. A GetKey without a keyQueryType asks whether the key
    // went down.
    auto objects = StoryTest::Build(StoryTest::SceneText(StoryTest::StartBlock(R"(
        {"itemId": 2, "type": "GetKey", "keyCode": "Space", "outValue": "spaceDown"},
        {"itemId": 3, "type": "GetKey", "keyCode": "Space", "keyQueryType": "Up", "outValue": "spaceUp"},
        {"itemId": 4, "type": "GetKey", "keyCodeName": "{$key}", "keyQueryType": "State", "outValue": "wHeld"},
        {"itemId": 5, "type": "GetKey", "keyCode": "LeftArrow", "keyQueryType": "Up", "outValue": "leftUp"},
        {"itemId": 6, "type": "GetKey", "keyCode": "LeftArrow", "keyQueryType": "State", "outValue": "leftHeld"},
        {"itemId": 7, "type": "GetKey", "keyCodeName": "Shift", "keyCode": "Space", "outValue": "shift"},
        {"itemId": 8, "type": "GetAxis", "axisName": "Horizontal", "axisRaw": true, "outValue": "rawX"},
        {"itemId": 9, "type": "GetAxis", "axisName": "Vertical", "outValue": "y"})"),
                                                         R"({"key": "key", "type": "String", "value": "w"},
           {"key": "spaceDown", "type": "Boolean"}, {"key": "spaceUp", "type": "Boolean", "value": true},
           {"key": "wHeld", "type": "Boolean"}, {"key": "leftUp", "type": "Boolean"},
           {"key": "leftHeld", "type": "Boolean", "value": true}, {"key": "shift", "type": "Boolean", "value": true},
           {"key": "rawX", "type": "Float"}, {"key": "y", "type": "Float"})"));
    using Engine::KeyCode;
    // Counts on the letter codes being consecutive from A: 'W' is A plus 22 and 'D' is A plus 3.
    const auto letter = [](char c) { return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (c - 'A')); };
    // Fed before the step, because the block reads the input of the frame in which it runs. The
    // arrow goes down and up before that same frame.
    Engine::Input::FeedKeyDown(KeyCode::Space);
    Engine::Input::FeedKeyDown(letter('W'));
    Engine::Input::FeedKeyDown(letter('D'));
    Engine::Input::FeedKeyDown(KeyCode::LeftArrow);
    Engine::Input::FeedKeyUp(KeyCode::LeftArrow);
    app.StepFrames(1);
    const Tessel::Flowchart& f = *objects.flowchart;
    EXPECT_TRUE(f.GetBooleanVariable("spaceDown"));
    EXPECT_FALSE(f.GetBooleanVariable("spaceUp"));
    // The name comes from the variable key through {$key}, and lower-case "w" finds the W key.
    EXPECT_TRUE(f.GetBooleanVariable("wHeld"));
    // A press and release within one frame still counts as a release, while the held state already
    // reads false.
    EXPECT_TRUE(f.GetBooleanVariable("leftUp"));
    EXPECT_FALSE(f.GetBooleanVariable("leftHeld"));
    EXPECT_FALSE(f.GetBooleanVariable("shift")); // an unknown name reads false, not the key code
    EXPECT_TRUE(app.Logs().Contains("GetKey: unknown key name \"Shift\""));
    // D is held and the left arrow is already released, so nothing pulls against it. The raw axis
    // jumps straight to 1.
    EXPECT_EQ(f.GetFloatVariable("rawX"), 1.0f);
    // The W key raises the smoothed axis by 3 a second, so one frame of 1/60 second gives 0.05.
    EXPECT_NEAR(f.GetFloatVariable("y"), 3.0f / 60, 1e-4f); // one frame of the smoothed ramp
}

TEST(StateCommandsTest, FullScreenAndCursorAreKeptWithoutAWindow) {
    Testing::HeadlessApp app;
    const auto texture = Engine::Texture2D::Create(4, 4);
    Tessel::StoryServices services;
    // Stands in for the picture loader: the hand gets a sprite over the 4 by 4 texture, and
    // another path gets null, as a missing picture would.
    services.loadSprite = [&](const std::string& path) {
        return path == "Assets/Hand.png" ? Engine::Sprite::Create(texture) : nullptr;
    };
    Tessel::StoryServices::Set(services);
    // The result of Build is not kept; the scene runs on without it in the frames below. The Wait
    // splits the commands into two groups, so the first cursor and screen mode can be checked
    // before the second group replaces them.
    StoryTest::Build(StoryTest::SceneText(StoryTest::StartBlock(R"(
        {"itemId": 2, "type": "Fullscreen"},
        {"itemId": 3, "type": "SetMouseCursor", "cursorTexture": "Assets/Hand.png", "hotSpot": [9, 1]},
        {"itemId": 4, "type": "Wait", "_duration": 0.1},
        {"itemId": 5, "type": "Fullscreen", "fullscreenMode": "Fullscreen"},
        {"itemId": 6, "type": "Fullscreen"},
        {"itemId": 7, "type": "SetMouseCursor", "cursorTexture": "Assets/Gone.png"})")));
    app.StepFrames(1);
    // Fullscreen without a mode toggles, so the first one turns it on.
    EXPECT_TRUE(Engine::Screen::fullScreen());
    EXPECT_EQ(Engine::Cursor::texture(), texture);
    // The hot spot asked for is 9, 1. In a picture 4 pixels wide the last column is 3, so x
    // becomes 3 and y stays as it is.
    EXPECT_EQ(Engine::Cursor::hotSpot().x, 3.0f); // clamped into the picture
    EXPECT_EQ(Engine::Cursor::hotSpot().y, 1.0f);
    // Ten frames are about 0.17 seconds, past the wait of 0.1.
    app.StepFrames(10);
    // Setting Fullscreen while it is already on changes nothing, and the toggle after it turns it
    // off. Had the mode been read as a toggle too, the two would cancel out and leave it on.
    EXPECT_FALSE(Engine::Screen::fullScreen());
    // A picture that cannot be loaded does not leave the hand in place: the cursor goes back to
    // the default.
    EXPECT_TRUE(Engine::Cursor::IsDefault());
    EXPECT_TRUE(app.Logs().Contains("SetMouseCursor: no picture Assets/Gone.png, the default cursor shows"));
}

TEST(StateCommandsTest, ReloadSceneAndQuitEndTheirBlock) {
    Testing::HeadlessApp app;
    std::vector<std::string> loads;
    Tessel::StoryServices services;
    // Records the request and reports success without loading anything, so the old flowchart can
    // still be inspected afterwards.
    services.loadScene = [&](const std::string& scene) {
        loads.push_back(scene);
        return true;
    };
    Tessel::StoryServices::Set(services);
    auto objects = StoryTest::Build(StoryTest::SceneText(StoryTest::StartBlock(R"(
        {"itemId": 2, "type": "ReloadScene"},
        {"itemId": 3, "type": "SetVariable", "variable": "upright", "value": false})")));
    app.StepFrames(1);
    EXPECT_EQ(loads.size(), 1u);
    // The SetVariable after the reload would have made this false.
    EXPECT_TRUE(objects.flowchart->GetBooleanVariable("upright")) << "the reload ends the block";

    Tessel::StoryServices::Set({}); // no scene loading: logged, and the block goes on
    // Stops what is left of the first run so that the block can start again from its first
    // command. ExecuteBlock reaches the SetVariable within the call, so no frame is stepped.
    objects.flowchart->StopAllBlocks();
    objects.flowchart->ExecuteBlock("Start");
    EXPECT_FALSE(objects.flowchart->GetBooleanVariable("upright"));
    EXPECT_TRUE(app.Logs().Contains("ReloadScene: the scene "));

    objects.flowchart->SetBooleanVariable("upright", true);
    // The block Q has no handler and is started by hand, so the quit happens at a known point. Its
    // second command would clear upright if the block went on.
    auto quitting = StoryTest::Build(StoryTest::SceneText(R"([{"itemId": 1, "blockName": "Start",
        "handler": {"type": "GameStarted"}, "commands": []},
        {"itemId": 10, "blockName": "Q", "commands": [
        {"itemId": 11, "type": "Quit"},
        {"itemId": 12, "type": "SetVariable", "variable": "upright", "value": false}]}])"));
    quitting.flowchart->ExecuteBlock("Q");
    // Quit records a request that can be read at once; the test process itself carries on.
    EXPECT_TRUE(Engine::Application::IsQuitRequested());
    EXPECT_TRUE(quitting.flowchart->GetBooleanVariable("upright"));
}

TEST(StateCommandsTest, TheReaderRefusesUnknownAxesAndKeysAndKnowsEveryEngineKey) {
    struct Case {
        const char* command;
        const char* mention;
    };
    // Each command is wrong in one respect, and the mention is the part of the message that must
    // name it. The variable x is declared in the scene, so the first row can fail on its axis name
    // alone.
    const std::vector<Case> cases = {
        {R"({"itemId": 2, "type": "GetAxis", "axisName": "Sideways", "outValue": "x"})", "field \"axisName\""},
        {R"({"itemId": 2, "type": "GetKey", "keyCode": "Shift", "outValue": "upright"})", "field \"keyCode\""},
        {R"({"itemId": 2, "type": "GetKey", "keyCode": "A"})", "outValue"},
        {R"({"itemId": 2, "type": "Fullscreen", "fullscreenMode": "Maximised"})", "field \"fullscreenMode\""},
        {R"({"itemId": 2, "type": "TesselPriorityCount", "outVar": "depth"})", "unknown variable \"depth\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        const auto read = Engine::SceneFileReader::Read(
            StoryTest::SceneText(StoryTest::StartBlock(c.command), R"({"key": "x", "type": "Float"})"), "Keys.json",
            {});
        // Stops here if the text is accepted, since there would be no message to search.
        ASSERT_FALSE(read);
        // The message gives the command's place in its block, counted from 0, and its itemId, so
        // an author can find it in the scene file.
        EXPECT_NE(read.error.find("command 0 (itemId 2, "), std::string::npos) << read.error;
        EXPECT_NE(read.error.find(c.mention), std::string::npos) << read.error;
    }
    const auto& fields = Engine::SceneCommandSchema::FindCommand("GetKey")->fields;
    const auto keyCode = std::find_if(fields.begin(), fields.end(), [](const auto& f) { return f.name == "keyCode"; });
    // The iterator is dereferenced in the loop below, which the end of the list would not allow.
    ASSERT_NE(keyCode, fields.end());
    // The names the schema offers and the names ParseKeyCode knows must agree: one added to the
    // schema alone would be listed for scene files and yet give no key, and fails here.
    for (std::string_view name : keyCode->names)
        EXPECT_TRUE(Engine::ParseKeyCode(name)) << name;
}

} // namespace
