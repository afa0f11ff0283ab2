// Blocks, commands and their timing, run in the headless frame loop.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/scenefile/SceneFileReader.h"
#include "narrative/BlockSignals.h"
#include "narrative/Flowchart.h"
#include "narrative/MenuDialog.h"
#include "narrative/NarrativeLog.h"
#include "narrative/SayDialog.h"
#include "narrative/StorySceneBuilder.h"
#include "tests/harness/HeadlessApp.h"
#include "tests/narrative/StoryTestScene.h"

namespace {

using Tessel::Flowchart;

// Returns the text of a JSON array of blocks whose first entry is Start, launched by a GameStarted
// handler after waitForFrames frames. The commands text goes between the square brackets as it
// stands, without a comma at its end. The more text lands just after the closing brace of Start,
// so when it isn't empty it has to begin with a comma, as the callers' second blocks do.
std::string Start(const std::string& commands, const std::string& more = "", int waitForFrames = 1) {
    return R"([{"itemId": 1, "blockName": "Start", "handler": {"type": "GameStarted", "waitForFrames": )" +
           std::to_string(waitForFrames) + R"(}, "commands": [)" + commands + "]}" + more + "]";
}

class FlowchartTest : public ::testing::Test {
protected:
    // Builds a whole scene from the two JSON fragments and keeps its handles in objects. Nothing
    // has run yet when it returns: the handler needs a stepped frame, so a test can still
    // subscribe or read starting values. A second call replaces the handles, which is why the test
    // that loads in a loop destroys the flowchart's object itself between passes.
    Flowchart& Load(const std::string& blocks, const std::string& variables = "") {
        objects = StoryTest::Build(StoryTest::SceneText(blocks, variables));
        return *objects.flowchart;
    }
    // Reads through the current objects, so after another Load it reports the new flowchart. A
    // missing key reads as 0, which means that an expected 0 doesn't prove the variable exists.
    std::int32_t Int(const char* key) { return objects.flowchart->GetIntegerVariable(key); }

    // Members are built in this order and destroyed in reverse, so the app is there before Load
    // builds a scene and outlasts the handles below.
    Testing::HeadlessApp app;
    Tessel::SceneObjects objects;
};

// Follows count through the frames: both adds around the zero wait land in the first step, giving
// 2, and the third add has to sit out the half-second wait.
TEST_F(FlowchartTest, CommandsThatContinueRunInOneFrameAndAZeroWaitTakesNone) {
    Flowchart& flowchart = Load(Start(R"(
        {"itemId": 2, "type": "SetVariable", "variable": "count", "setOperator": "Add", "value": 1},
        {"itemId": 3, "type": "Wait", "_duration": 0},
        {"itemId": 4, "type": "SetVariable", "variable": "count", "setOperator": "Add", "value": 1},
        {"itemId": 5, "type": "Wait", "_duration": 0.5},
        {"itemId": 6, "type": "SetVariable", "variable": "count", "setOperator": "Add", "value": 1})"),
                                R"({"key": "count", "type": "Integer"})");
    // Building the scene runs no command, so the changes below come from stepping.
    EXPECT_EQ(Int("count"), 0);
    app.StepFrames(1); // started at the end of the first frame (one frame's wait)
    EXPECT_EQ(Int("count"), 2);
    EXPECT_TRUE(flowchart.HasExecutingBlocks());
    // 29 frames are 29/60 s, about 0.483 s, still short of the 0.5 s wait. The next frame
    // completes 30/60 s.
    app.StepFrames(29);
    EXPECT_EQ(Int("count"), 2);
    app.StepFrames(1); // 0.5 s of 1/60 s frames
    EXPECT_EQ(Int("count"), 3);
    EXPECT_FALSE(flowchart.HasExecutingBlocks());
}

// A comment, a label and a disabled Wait are passed over. If the disabled Wait counted, its 5
// seconds would keep the block running well beyond the single step.
TEST_F(FlowchartTest, ABlockOfSkippedCommandsStartsAndEndsInOneStep) {
    Flowchart& flowchart = Load(Start(R"(
        {"itemId": 2, "type": "Comment", "commentText": "note"},
        {"itemId": 3, "type": "Label", "key": "here"},
        {"itemId": 4, "type": "Wait", "_duration": 5, "enabled": false})",
                                      "", 0));
    // The subscriptions come after Load and before the first step, so they are in place when the
    // block starts.
    std::vector<std::string> events;
    Tessel::BlockSignals::OnBlockStart().Subscribe(
        [&](Tessel::Block& b) { events.push_back("start " + b.BlockName()); });
    Tessel::BlockSignals::OnBlockEnd().Subscribe([&](Tessel::Block& b) { events.push_back("end " + b.BlockName()); });
    Tessel::BlockSignals::OnCommandExecute().Subscribe(
        [&](Tessel::Block&, Tessel::Command& c, int, int) { events.emplace_back(c.TypeName()); });
    app.StepFrames(1);
    // An executed command would put its type name between the two entries. The exact list
    // therefore proves the order of the signals as well as the absence of executed commands.
    EXPECT_EQ(events, (std::vector<std::string>{"start Start", "end Start"}));
    EXPECT_FALSE(flowchart.HasExecutingBlocks());
}

// Takes one block through three situations in turn: a second start while it runs, a stop followed
// by a new start, and a jump beyond its last command.
TEST_F(FlowchartTest, ReentryStopAndJumpsPastTheEndCompleteOnce) {
    Flowchart& flowchart = Load(Start(R"({"itemId": 2, "type": "Wait", "_duration": 10})", R"(,
        {"itemId": 10, "blockName": "Short", "commands": [{"itemId": 11, "type": "Label", "key": "x"}]})"));
    app.StepFrames(1);
    Tessel::Block* start = flowchart.FindBlock("Start");
    ASSERT_TRUE(start->IsExecuting());
    // A running block turns down a second start: the call returns false, a line is logged and the
    // run in progress goes on undisturbed.
    EXPECT_FALSE(flowchart.ExecuteBlock(start));
    EXPECT_TRUE(app.Logs().Contains("Start cannot be called/executed, it is already running."));
    EXPECT_TRUE(start->IsExecuting());

    int completions = 0;
    // The stop takes effect at once, without a frame in between. That frees the block for the
    // start two lines below, which would otherwise be refused like the one above.
    start->Stop();
    EXPECT_FALSE(start->IsExecuting());
    // The callback counts ends of this run. It goes with the accepted start, and the first command
    // is already active when the call returns, so the next line can use ActiveCommand().
    ASSERT_TRUE(flowchart.ExecuteBlock(start, 0, [&] { ++completions; }));
    start->ActiveCommand()->Continue(99); // past the end: the block ends normally
    // The second frame gives a repeated completion the chance to show up; the count has to stay at
    // 1.
    app.StepFrames(2);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(start->IsExecuting());

    flowchart.ExecuteBlock("Missing");
    EXPECT_TRUE(app.Logs().Contains("Block Missingdoes not exist"));
}

TEST_F(FlowchartTest, SectionsLoopsAndBreaksFollowTheirConditions) {
    // count counts up in a While; Break leaves from inside a nested If; then If/ElseIf/Else.
    Load(Start(R"(
        {"itemId": 2, "type": "While", "variable": "count", "compareOperator": "LessThan", "value": 10},
        {"itemId": 3, "type": "SetVariable", "variable": "count", "setOperator": "Add", "value": 1},
        {"itemId": 4, "type": "If", "variable": "count", "value": 4},
        {"itemId": 5, "type": "Break"},
        {"itemId": 6, "type": "End"},
        {"itemId": 7, "type": "End"},
        {"itemId": 8, "type": "If", "variable": "count", "compareOperator": "GreaterThan", "value": 9},
        {"itemId": 9, "type": "SetVariable", "variable": "path", "value": 1},
        {"itemId": 10, "type": "ElseIf", "variable": "count", "value": 4},
        {"itemId": 11, "type": "SetVariable", "variable": "path", "value": 2},
        {"itemId": 12, "type": "ElseIf", "variable": "count", "value": 4},
        {"itemId": 13, "type": "SetVariable", "variable": "path", "value": 3},
        {"itemId": 14, "type": "Else"},
        {"itemId": 15, "type": "SetVariable", "variable": "path", "value": 4},
        {"itemId": 16, "type": "End"},
        {"itemId": 17, "type": "If", "variable": "upright", "value": false},
        {"itemId": 18, "type": "SetVariable", "variable": "path", "setOperator": "Add", "value": 100},
        {"itemId": 19, "type": "Else"},
        {"itemId": 20, "type": "SetVariable", "variable": "path", "setOperator": "Add", "value": 10},
        {"itemId": 21, "type": "End"})"),
         R"({"key": "count", "type": "Integer"}, {"key": "path", "type": "Integer"})");
    // One step is enough for four passes of the loop and both sections, because none of these
    // commands waits.
    app.StepFrames(1);
    // An If without a compareOperator tests for equality, so Break runs when count reaches 4. Had
    // Break left just the inner If, the loop would have gone on to 10.
    EXPECT_EQ(Int("count"), 4);
    // With count at 4 the first ElseIf sets path to 2, and the second is skipped although its
    // condition holds too; then the last Else adds 10. Running both ElseIf branches would give 13,
    // and taking the upright branch 102.
    EXPECT_EQ(Int("path"), 12);
}

// Runs the same two blocks once per mode. Start calls Other and then sets after; Other waits half
// a second and then sets other. The two variables show when the caller went on and that the target
// finished.
TEST_F(FlowchartTest, CallModesStartTheTargetAndStopWaitOrGoOn) {
    struct Case {
        const char* mode;
        int afterCall; // 1 when the caller's next command ran
        // Tested against zero alone: a nonzero value marks the mode in which the caller is still
        // held after the first frame.
        int framesToFinish;
    };
    for (const Case& c : {Case{"Continue", 1, 0}, Case{"Stop", 0, 0}, Case{"WaitUntilFinished", 1, 30}}) {
        SCOPED_TRACE(c.mode);
        Load(Start(R"({"itemId": 2, "type": "Call", "targetBlock": "Other", "callMode": ")" + std::string(c.mode) +
                       R"("}, {"itemId": 3, "type": "SetVariable", "variable": "after", "value": 1})",
                   R"(, {"itemId": 10, "blockName": "Other", "commands": [
                      {"itemId": 11, "type": "Wait", "_duration": 0.5},
                      {"itemId": 12, "type": "SetVariable", "variable": "other", "value": 1}]})"),
             R"({"key": "after", "type": "Integer"}, {"key": "other", "type": "Integer"})");
        app.StepFrames(1);
        // After one frame just Continue has set after. WaitUntilFinished will set it later, so 0
        // is expected here even though its afterCall is 1.
        EXPECT_EQ(Int("after"), c.framesToFinish ? 0 : c.afterCall);
        // 31 frames outlast the 30 of Other's wait, so the target is done in each mode, including
        // Stop, where the caller has ended.
        app.StepFrames(31);
        EXPECT_EQ(Int("other"), 1);
        EXPECT_EQ(Int("after"), c.afterCall);
        // The passes share one app. Without this the earlier flowchart would still be in it when
        // the next pass steps its frames. The pointer isn't to be used again until Load replaces
        // it.
        Engine::Object::DestroyImmediate(&objects.flowchart->gameObject());
    }
}

// The keys p1 to p6 form a chain in which each value names the next, so the starting key decides
// how many rounds a full expansion needs.
TEST_F(FlowchartTest, SubstitutionExpandsKnownKeysOnlyAndNestsAtMostFiveRounds) {
    Flowchart& flowchart = Load(Start(""), R"({"key": "p1", "type": "String", "scope": "Public", "value": "{$p2}"},
        {"key": "p2", "type": "String", "scope": "Public", "value": "{$p3}"},
        {"key": "p3", "type": "String", "scope": "Public", "value": "{$p4}"},
        {"key": "p4", "type": "String", "scope": "Public", "value": "{$p5}"},
        {"key": "p5", "type": "String", "scope": "Public", "value": "{$p6}"},
        {"key": "p6", "type": "String", "scope": "Public", "value": "deep"},
        {"key": "q", "type": "String", "scope": "Public", "value": "{$nombre}"})");
    // An unknown key keeps its placeholder, braces included, instead of turning into empty text.
    EXPECT_EQ(flowchart.SubstituteVariables("Hi {$nombre}, {$nobody}!"), "Hi Ada, {$nobody}!");
    // Exactly five rounds: p2 gives {$p3}, then {$p4}, {$p5}, {$p6} and finally deep. Starting one
    // key earlier leaves one placeholder over.
    EXPECT_EQ(flowchart.SubstituteVariables("{$p2}"), "deep");
    EXPECT_EQ(flowchart.SubstituteVariables("{$p1}"), "{$p6}"); // five rounds deep, no more
    // A public value naming a private key: private placeholders are replaced before the rounds only.
    EXPECT_EQ(flowchart.SubstituteVariables("{$q}"), "{$nombre}");
}

// Mixes operators a type has with ones it lacks. The handler waits for no frames, so the one step
// below runs the whole list.
TEST_F(FlowchartTest, OperatorsATypeLacksLogAndChangeNothing) {
    Flowchart& flowchart = Load(Start(R"(
        {"itemId": 2, "type": "SetVariable", "variable": "nombre", "setOperator": "Add", "value": "x"},
        {"itemId": 3, "type": "SetVariable", "variable": "upright", "setOperator": "Negate", "value": true},
        {"itemId": 4, "type": "SetVariable", "variable": "count", "setOperator": "Negate"},
        {"itemId": 5, "type": "If", "variable": "nombre", "compareOperator": "LessThan", "value": "B"},
        {"itemId": 6, "type": "SetVariable", "variable": "count", "value": 99},
        {"itemId": 7, "type": "End"})",
                                      "", 0),
                                R"({"key": "count", "type": "Integer", "value": 7})");
    app.StepFrames(1);
    EXPECT_EQ(flowchart.GetStringVariable("nombre"), "Ada");
    EXPECT_FALSE(flowchart.GetBooleanVariable("upright"));
    // Negate turns the starting 7 into -7. The value also shows that the If with the invalid
    // comparison counted as false, since its body would have set 99.
    EXPECT_EQ(Int("count"), -7);
    EXPECT_TRUE(app.Logs().Contains("The Add set operator is not valid."));
    EXPECT_TRUE(app.Logs().Contains("The LessThan comparison operator is not valid."));
    // Missing keys read as defaults and sets change nothing.
    flowchart.SetIntegerVariable("missing", 3);
    // The set above didn't create the variable, so the read still gives the default 0.
    EXPECT_EQ(Int("missing"), 0);
    // The key exists but holds an Integer. Asking for it as a string gives the empty default, not
    // the number as text.
    EXPECT_EQ(flowchart.GetStringVariable("count"), "");
}

} // namespace
