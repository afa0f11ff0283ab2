// Lines, taps, choices and the text log, through the real say and choice dialogs.
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "narrative/Character.h"
#include "narrative/Flowchart.h"
#include "narrative/MenuDialog.h"
#include "narrative/MusicManager.h"
#include "narrative/NarrativeLog.h"
#include "narrative/SayDialog.h"
#include "narrative/StoryServices.h"
#include "narrative/Writer.h"
#include "narrative/WriterAudio.h"
#include "tests/harness/HeadlessApp.h"
#include "tests/narrative/StoryTestScene.h"
#include "ui/SFXSourceListener.h"

namespace {

using Tessel::MenuDialog;
using Tessel::NarrativeLog;
using Tessel::SayDialog;

// Fixture for tests that drive a scene through a headless app. A test calls Load first and then
// reaches the dialogs through Say() and Menu(), which look them up anew on each call, so no
// reference can go stale when a test loads a second scene.
class DialogTest : public ::testing::Test {
protected:
    // Wraps the commands in a "Start" block that fires at game start, then steps one frame so they
    // have begun by the time it returns. otherBlocks is pasted straight after that block's closing
    // brace, so it must be empty or begin with a comma.
    void Load(const std::string& startCommands, const std::string& otherBlocks = "") {
        objects = StoryTest::Build(StoryTest::SceneText(
            R"([{"itemId": 1, "blockName": "Start", "handler": {"type": "GameStarted", "waitForFrames": 0}, "commands": [)" +
            startCommands + "]}" + otherBlocks + "]"));
        app.StepFrames(1);
    }
    SayDialog& Say() { return *SayDialog::GetSayDialog(); }
    MenuDialog& Menu() { return *MenuDialog::GetMenuDialog(); }
    // Taps until the say dialog stops waiting, at most `cap` frames.
    void TapThrough(int cap = 600) {
        // IsWriting has to cover the wait for a tap as well as the typing, or a finished line
        // would never be tapped away here. The cap keeps a line that never ends from hanging the
        // test.
        for (int i = 0; i < cap && (Say().writer.IsWriting()); ++i) {
            Say().NextLine();
            app.StepFrames(1);
        }
    }

    // Declared before the scene objects because members are destroyed in reverse order: the scene
    // goes first, while the app still exists.
    Testing::HeadlessApp app;
    Tessel::SceneObjects objects;
};

TEST_F(DialogTest, ALineWaitsForItsTapAndTheLogRendersLinesNarrationAndPicks) {
    Load(R"({"itemId": 2, "type": "Say", "character": "Kesh", "storyText": "Hello"},
            {"itemId": 3, "type": "Say", "storyText": "Wind."},
            {"itemId": 4, "type": "Menu", "text": "Run", "targetBlock": "After"})",
         R"(, {"itemId": 10, "blockName": "After", "commands": []})");
    // Half a second at 60 frames per second, far more than the five letters of "Hello" need, so
    // the line is fully out and waiting.
    app.StepFrames(30);
    EXPECT_EQ(Say().NameText(), "Kesh");
    EXPECT_EQ(Say().StoryText(), "Hello");
    EXPECT_TRUE(Say().writer.IsWaitingForInput());
    // A line enters the log after its tap, not when it is shown.
    EXPECT_TRUE(NarrativeLog::Instance().Lines().empty());
    TapThrough();
    // The second line has no character, so the name left by Kesh must be cleared.
    EXPECT_EQ(Say().NameText(), "");
    TapThrough();
    ASSERT_EQ(Menu().Options().size(), 1u);
    ASSERT_TRUE(Menu().Pick(0));
    // A spoken line is rendered as a space, the name and a colon, narration has no prefix, and a
    // pick gets "> ". A blank line follows each entry.
    EXPECT_EQ(NarrativeLog::Instance().GetPrettyHistory(false), "\n Kesh: Hello\n\nWind.\n\n> Run\n\n");
    // With true the newest entry, here the pick, is left out.
    EXPECT_EQ(NarrativeLog::Instance().GetPrettyHistory(true), "\n Kesh: Hello\n\nWind.\n\n");
    // The pick starts its block at the end of the frame.
    Tessel::Block* after = objects.flowchart->FindBlock("After");
    EXPECT_EQ(after->GetExecutionCount(), 0);
    app.StepFrames(1);
    EXPECT_EQ(after->GetExecutionCount(), 1);
}

TEST_F(DialogTest, TheWriterPausesOnPunctuationWithTextAfterItAndOnWaitTags) {
    struct Case {
        const char* text;
        float seconds; // until the line waits for its tap, at 60 characters per second
    };
    // "Hi, there." is 10 characters: 9 gaps of 1/60 s, a 0.25 s pause after the comma only.
    const Case cases[] = {{"Hi, there.", 9 / 60.0f + 0.25f},
                          {"A{w=2}B", 2.0f},
                          {"A{w=soon}B", 1.0f},
                          {"{s=0}Hi, there{wp=0}, you.", 0.25f}};
    // A wait tag replaces the normal gap between its neighbours: "A{w=2}B" takes 2 s, not 2 s plus
    // 1/60. A wait that is not a number counts as 1 s. In the last case {s=0} removes the gaps,
    // the first comma still pauses 0.25 s, {wp=0} silences the second, and the full stop has no
    // text after it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Tessel::Writer writer;
        bool done = false;
        writer.Write(c.text, true, true, [&] { done = true; });
        float elapsed = 0;
        // The 5 s limit ends the loop if the writer never reaches its wait; the longest case needs
        // 2 s.
        while (!writer.IsWaitingForInput() && elapsed < 5) {
            // Steps are ten times finer than a character gap, so the tolerance of two steps below
            // (about 0.0033 s) can tell one extra or missing gap of 1/60 s.
            writer.Step(1 / 600.0f);
            elapsed += 1 / 600.0f;
        }
        EXPECT_NEAR(elapsed, c.seconds, 2 / 600.0f);
        // The completion callback is held back until the tap, even though the text is already out.
        EXPECT_FALSE(done);
        writer.OnNextLineEvent();
        EXPECT_TRUE(done);
    }
}

TEST_F(DialogTest, ATapWhileWritingShowsTheRestAndTheNextTapContinues) {
    Load(R"({"itemId": 2, "type": "Say", "storyText": "A long line of words."},
            {"itemId": 3, "type": "SetVariable", "variable": "upright", "value": false})");
    // Load has stepped a single frame, so only the start of the line can be showing.
    EXPECT_TRUE(Say().writer.IsWriting());
    EXPECT_NE(Say().StoryText(), "A long line of words.");
    Say().NextLine();
    EXPECT_EQ(Say().StoryText(), "A long line of words.");
    EXPECT_TRUE(Say().writer.IsWaitingForInput());
    // The variable starts out true, so its still being true shows that the first tap did not let
    // the next command run.
    EXPECT_TRUE(objects.flowchart->GetBooleanVariable("upright"));
    Say().NextLine();
    app.StepFrames(1);
    EXPECT_FALSE(objects.flowchart->GetBooleanVariable("upright"));
}

TEST_F(DialogTest, GenderedLinesFollowThePronounSetAndNamesAreSubstituted) {
    using Talvorin::PronounSet;
    const std::pair<PronounSet, const char*> cases[] = {{PronounSet::None, "they Ada"},
                                                        {PronounSet::TheyThem, "they Ada"},
                                                        {PronounSet::HeHim, "he Ada"},
                                                        {PronounSet::SheHer, "she Ada"}};
    for (const auto& [pronouns, expected] : cases) {
        Tessel::StoryServices services;
        // The init capture copies the value because C++17 does not allow a lambda to capture a
        // structured binding by name.
        services.pronounSet = [p = pronouns] { return p; };
        Tessel::StoryServices::Set(services);
        // Emptied on each pass, so the line read below cannot be left over from the previous
        // pronoun set.
        NarrativeLog::Instance().Clear();
        Load(R"({"itemId": 2, "type": "SayGendered", "storyTextTheyThem": "they {$nombre}",
                 "storyTextHeHim": "he {$nombre}", "storyTextSheHer": "she {$nombre}", "waitForClick": false})");
        // The line asks for no click, so stepping frames is enough to finish it and log it.
        app.StepFrames(60);
        ASSERT_FALSE(NarrativeLog::Instance().Lines().empty());
        EXPECT_EQ(NarrativeLog::Instance().Lines().back().text, expected);
    }
}

TEST_F(DialogTest, ChoicesShowTogetherDropExtrasAndTimeOut) {
    Load(R"({"itemId": 2, "type": "Menu", "text": "A", "targetBlock": "A"},
            {"itemId": 3, "type": "Menu", "text": "B", "targetBlock": "A", "hideThisOption": true},
            {"itemId": 4, "type": "Menu", "text": "C", "targetBlock": "A", "interactable": false},
            {"itemId": 5, "type": "Menu", "text": "D", "targetBlock": "A"},
            {"itemId": 6, "type": "Menu", "text": "E", "targetBlock": "A"},
            {"itemId": 7, "type": "MenuTimer", "_duration": 5, "targetBlock": "Late"})",
         R"(, {"itemId": 10, "blockName": "A", "commands": []}, {"itemId": 20, "blockName": "Late", "commands": []})");
    ASSERT_EQ(Menu().Options().size(), 4u); // four buttons: "E" is dropped
    // The hidden "B" is not counted, though it still takes one of the four buttons; "A", "C" and
    // "D" remain.
    EXPECT_EQ(Menu().DisplayedOptionsCount(), 3);
    EXPECT_FALSE(Menu().Pick(1)); // hidden
    EXPECT_FALSE(Menu().Pick(2)); // greyed
    // The menu stays open after its block has ended, so the timer below does not depend on a
    // running block.
    EXPECT_FALSE(objects.flowchart->HasExecutingBlocks());
    app.StepFrames(297); // 298 frames of the 5 s timer so far
    EXPECT_EQ(objects.flowchart->FindBlock("Late")->GetExecutionCount(), 0);
    // That makes 301 frames, just over 5 s, so the timer has run out: it starts "Late" and clears
    // the options.
    app.StepFrames(3);
    EXPECT_EQ(objects.flowchart->FindBlock("Late")->GetExecutionCount(), 1);
    EXPECT_TRUE(Menu().Options().empty());
    EXPECT_EQ(objects.flowchart->FindBlock("A")->GetExecutionCount(), 0);
}

TEST_F(DialogTest, APriceThatCannotBeReadNeverChargesAndPaidPicksGoThroughTheSpend) {
    int charged = -1;
    MenuDialog::Services services;
    // Tier 1 costs 15 and any other tier gives -1, which stands for a price that cannot be read.
    services.costOfTier = [](std::int32_t tier) { return tier == 1 ? 15 : -1; };
    // Records the cost and reports payment at once, so charged keeps its initial -1 for as long as
    // no purchase is asked for.
    services.purchase = [&](Tessel::Menu&, std::int32_t cost, const std::string&, std::function<void()> onPaid) {
        charged = cost;
        onPaid();
    };
    MenuDialog::SetServices(services);
    Load(R"({"itemId": 2, "type": "JuicyMenu", "text": "Broken", "targetBlock": "A", "pricingTier": 4},
            {"itemId": 3, "type": "Menu", "text": "Free", "targetBlock": "A"})",
         R"(, {"itemId": 10, "blockName": "A", "commands": [
               {"itemId": 11, "type": "JuicyMenu", "text": "Secret", "targetBlock": "B", "pricingTier": 1}]},
             {"itemId": 20, "blockName": "B", "commands": []})");
    ASSERT_EQ(Menu().Options().size(), 2u);
    // Tier 4 yields -1, so the option is still listed but carries no cost, and picking it is
    // refused before the purchase service is reached.
    EXPECT_FALSE(Menu().Options()[0].configuration.cost.has_value());
    EXPECT_FALSE(Menu().Pick(0));
    EXPECT_EQ(charged, -1);
    EXPECT_TRUE(app.Logs().Contains("Invalid Pricing Tier for: JUICYMENU.Demo 1.2"));
    ASSERT_TRUE(Menu().Pick(1));
    app.StepFrames(1);
    ASSERT_EQ(Menu().Options().size(), 1u);
    EXPECT_EQ(Menu().Options()[0].configuration.cost, 15);
    ASSERT_TRUE(Menu().Pick(0));
    EXPECT_EQ(charged, 15);
    app.StepFrames(1);
    EXPECT_EQ(objects.flowchart->FindBlock("B")->GetExecutionCount(), 1);
    // A paid pick is logged with " (coins)" after its text.
    EXPECT_EQ(NarrativeLog::Instance().Lines().back().text, "Secret (coins)");
}

TEST_F(DialogTest, TheTypingSoundIsASoundEffectSourceThatPlaysOnlyWhileALineIsWritten) {
    // Each path yields a silent 0.05 s clip named after it, so the checks below can tell from the
    // name which sound was chosen.
    Tessel::MusicManager::SetClipSource([](const std::string& path) { return Engine::AudioClip::Silent(0.05f, path); });
    Load("");
    Tessel::Character* kesh = objects.characters.at("Kesh");
    kesh->soundEffect = "Assets/Type.wav";
    auto* audio = Say().gameObject().GetComponent<Tessel::WriterAudio>();
    ASSERT_NE(audio, nullptr);
    const auto* listener = Say().gameObject().GetComponent<Talvorin::SFXSourceListener>();
    ASSERT_NE(listener, nullptr);
    EXPECT_EQ(listener->defaultCategory, Talvorin::SFXSourceListener::Category::SFX);

    Say().SetCharacter(kesh);
    Say().Say("Hello there", true, false, true, nullptr);
    app.StepFrames(3);
    ASSERT_NE(audio->Source()->clip(), nullptr);
    EXPECT_EQ(audio->Source()->clip()->name, "Assets/Type.wav");
    EXPECT_TRUE(audio->Source()->isPlaying());
    EXPECT_GT(audio->Source()->volume(), 0.0f);
    // Eleven characters take about ten frames, so the line has ended without a tap and its sound
    // must have stopped.
    app.StepFrames(30);
    EXPECT_FALSE(Say().writer.IsWriting());
    EXPECT_FALSE(audio->Source()->isPlaying());
    EXPECT_EQ(audio->TargetVolume(), 0.0f);

    // Beeps: one short clip at a time while glyphs appear, none once the line is out.
    audio->audioMode = Tessel::WriterAudio::AudioMode::Beeps;
    audio->beepSounds = {"Assets/Beep.wav"};
    Say().Say("Another line", true, false, true, nullptr);
    // Two frames are about 0.033 s, less than the 0.05 s clip, so the beep is still playing when
    // it is checked.
    app.StepFrames(2);
    ASSERT_NE(audio->Source()->clip(), nullptr);
    EXPECT_EQ(audio->Source()->clip()->name, "Assets/Beep.wav");
    EXPECT_TRUE(audio->Source()->isPlaying());
}

} // namespace
