// The writer's effect tags, voice-over, the hidden rest of a line and whole-word writing.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "narrative/CameraManager.h"
#include "narrative/Character.h"
#include "narrative/Flowchart.h"
#include "narrative/MusicManager.h"
#include "narrative/NarrativeLog.h"
#include "narrative/SayDialog.h"
#include "narrative/Writer.h"
#include "narrative/WriterAudio.h"
#include "tests/harness/HeadlessApp.h"
#include "tests/narrative/StoryTestScene.h"

namespace {

using Tessel::SayDialog;
using Tessel::Writer;

// Holds a headless app and, for the tests that call Load, a scene built from JSON commands. The
// app is declared first, so the scene objects are destroyed while it still exists.
class WriterTagsTest : public ::testing::Test {
protected:
    // The argument is spliced between the brackets of the block's command list, so it must be JSON
    // objects separated by commas, without brackets of their own. The one frame stepped afterwards
    // lets the GameStarted handler, which waits for no frames, start the block.
    void Load(const std::string& startCommands) {
        objects = StoryTest::Build(StoryTest::SceneText(
            R"([{"itemId": 1, "blockName": "Start", "handler": {"type": "GameStarted", "waitForFrames": 0}, "commands": [)" +
            startCommands + "]}]"));
        app.StepFrames(1);
    }
    // Looks the dialog up anew on each call. Use it once Load has built a scene, since the result
    // is dereferenced directly.
    SayDialog& Say() { return *SayDialog::GetSayDialog(); }

    Testing::HeadlessApp app;
    Tessel::SceneObjects objects;
};

TEST_F(WriterTagsTest, PunchTagsShakeThePunchObjectOnTheirAxesAndLeaveItInPlace) {
    struct Case {
        const char* text;
        bool x, y;
    };
    // The flags say on which axes movement is expected. The tags with parameters give a strength
    // of 20, checked below as the upper bound, and a length of half a second; "{punchy}" has none
    // and must still move both axes within that bound.
    const Case cases[] = {{"{vpunch=20,0.5}A", false, true},
                          {"{hpunch=20,0.5}A", true, false},
                          {"{punch=20,0.5}A", true, true},
                          {"{punchy}A", true, true}}; // any tag that begins with "punch"
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Engine::GameObject* target = Engine::GameObject::Create("Box");
        Writer writer;
        writer.punchObject = target;
        writer.Write(c.text, true, false, nullptr);
        float maxX = 0, maxY = 0;
        for (int frame = 0; frame < 20; ++frame) {
            app.StepFrames(1);
            // The shake is sampled each frame by absolute offset, because it may swing either way
            // and a single frame could catch it near zero.
            maxX = std::max(maxX, std::abs(target->transform().position().x));
            maxY = std::max(maxY, std::abs(target->transform().position().y));
        }
        EXPECT_EQ(maxX > 0, c.x);
        EXPECT_EQ(maxY > 0, c.y);
        EXPECT_LE(std::max(maxX, maxY), 20.0f);
        app.StepFrames(60); // past the half second
        EXPECT_FLOAT_EQ(target->transform().position().x, 0.0f);
        EXPECT_FLOAT_EQ(target->transform().position().y, 0.0f);
        Engine::GameObject::DestroyImmediate(target);
    }
}

TEST_F(WriterTagsTest, APunchWithoutAPunchObjectShakesTheWritersOwnObject) {
    // The tag has no parameters and the dialog's writer is given no punch object here, so the
    // movement must show on the dialog's own transform.
    Load(R"({"itemId": 2, "type": "Say", "storyText": "{vpunch}Ouch", "waitForClick": false})");
    float maxY = 0;
    for (int frame = 0; frame < 20; ++frame) {
        app.StepFrames(1);
        maxY = std::max(maxY, std::abs(Say().transform().position().y));
    }
    EXPECT_GT(maxY, 0.0f);
}

TEST_F(WriterTagsTest, AFlashFadesTheScreenUpAndBackWithinItsDuration) {
    Writer writer;
    writer.Write("{flash=0.4}Boom", true, false, nullptr);
    float peak = 0;
    // At 60 frames a second the flash lasts 24 frames, so this loop covers all of it. The peak has
    // to be caught on the way, as the alpha is back at 0 by the end.
    for (int frame = 0; frame < 60; ++frame) {
        app.StepFrames(1);
        peak = std::max(peak, Tessel::CameraManager::Instance().FadeAlpha());
    }
    EXPECT_GT(peak, 0.9f);
    EXPECT_FLOAT_EQ(Tessel::CameraManager::Instance().FadeAlpha(), 0.0f);
}

TEST_F(WriterTagsTest, AudioTagsPlayLoopPauseAndStopTheSceneSourceOfThatName) {
    // Silent clips made on demand stand in for sound files. Ten seconds is long enough that the
    // source does not stop by itself during the checks.
    Tessel::MusicManager::SetClipSource([](const std::string& path) { return Engine::AudioClip::Silent(10.0f, path); });
    std::string scene = StoryTest::SceneText(
        R"([{"itemId": 1, "blockName": "Start", "handler": {"type": "GameStarted"}, "commands": []}])");
    const std::string views = R"("views": [{"name": "Road"}],)";
    // Adds the audio source to the scene text beside its views. The searched text must match the
    // scene text exactly: if find fails, replace throws std::out_of_range.
    scene.replace(scene.find(views), views.size(),
                  views + R"( "objects": [{"name": "Thunder", "kind": "AudioSource", "clip": "Assets/Thunder.wav"}],)");
    objects = StoryTest::Build(scene);
    app.StepFrames(1);
    Engine::AudioSource& source = *objects.audioSources.at("Thunder");

    Writer writer;
    // The writer is never stepped in this test; each tag has taken effect by the time Write
    // returns.
    writer.Write("{audio=Thunder}", true, false, nullptr);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_FALSE(source.loop());
    writer.Write("{audiopause=Thunder}", true, false, nullptr);
    EXPECT_FALSE(source.isPlaying());
    writer.Write("{audioloop=Thunder}", true, false, nullptr);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_TRUE(source.loop());
    writer.Write("{audiostop=Thunder}", true, false, nullptr);
    EXPECT_FALSE(source.isPlaying());

    // A source not in the scene: nothing; a wrong count of parameters: the error, nothing.
    writer.Write("{audio=Rain}", true, false, nullptr);
    EXPECT_EQ(app.Logs().Count(Engine::LogType::Error), 0);
    // Thunder was stopped above, so a source still silent shows that the bad tag did not fall back
    // to its first name.
    writer.Write("{audio=Thunder, Rain}", true, false, nullptr);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(app.Logs().Contains("There must be exactly 1 parameters."));
}

TEST_F(WriterTagsTest, TheUnwrittenRestIsLaidOutInTheHiddenColourAndNeverLogged) {
    Writer writer;
    writer.writingSpeed = 10; // a character each 0.1 s
    writer.Write("Hello{w=1}, you", true, false, nullptr);
    // The first letter comes at once and the next at 0.1 s and 0.2 s, so 0.25 s shows three:
    // "Hel".
    writer.Step(0.25f);
    EXPECT_EQ(writer.Text(), "Hel<color=#FFFFFF00>lo, you</color>");
    // Now at 0.75 s: "Hello" is written and the one-second wait is still running.
    writer.Step(0.5f); // waiting: the words after the tag keep their place
    EXPECT_EQ(writer.Text(), "Hello<color=#FFFFFF00>, you</color>");
    writer.hiddenTextColor = {0, 0, 0, 0};
    // The tap skips the wait and writes the rest, so no hidden part remains and the new colour
    // leaves no tag in the text.
    writer.OnNextLineEvent(); // the rest at once
    EXPECT_EQ(writer.Text(), "Hello, you");
    EXPECT_FALSE(writer.IsWriting());

    // A line stopped early keeps only what was written.
    Load(R"({"itemId": 2, "type": "Say", "storyText": "Gone{x} away"})");
    app.StepFrames(30);
    // Calling back() on an empty list is undefined, so the test stops here if nothing was logged.
    ASSERT_FALSE(Tessel::NarrativeLog::Instance().Lines().empty());
    EXPECT_EQ(Tessel::NarrativeLog::Instance().Lines().back().text, "Gone");
}

TEST_F(WriterTagsTest, WholeWordsShowAWordAtOnceWhileTheTimingStaysPerCharacter) {
    Writer writer;
    writer.writingSpeed = 10;
    writer.writeWholeWords = true;
    writer.Write("Hi there", true, false, nullptr);
    // Only the first letter is due at 0.05 s, yet its whole word shows.
    writer.Step(0.05f);
    EXPECT_EQ(writer.Text(), "Hi<color=#FFFFFF00> there</color>");
    // At 0.35 s the fourth character, the "t" of "there", is due and brings its word with it. All
    // eight characters need 0.8 s, so the line is still running until the next step reaches 0.85
    // s.
    writer.Step(0.3f);
    EXPECT_EQ(writer.Text(), "Hi there");
    EXPECT_TRUE(writer.IsWriting()); // still typing the word out
    writer.Step(0.5f);
    EXPECT_FALSE(writer.IsWriting());
}

TEST_F(WriterTagsTest, ALetterOfSeveralBytesIsTypedWholeInOneStep) {
    Writer writer;
    writer.writingSpeed = 10;
    // Five bytes but three letters. Typing by bytes would put the colour tag inside a letter and
    // break the UTF-8. In the literal, the hex escape ends before "t" only because "t" is not a
    // hex digit.
    writer.Write("\xC3\xA9t\xC3\xA9", true, false, nullptr); // "été"
    writer.Step(0.05f);
    EXPECT_EQ(writer.Text(), "\xC3\xA9<color=#FFFFFF00>t\xC3\xA9</color>");
    writer.Step(0.1f);
    EXPECT_EQ(writer.Text(), "\xC3\xA9t<color=#FFFFFF00>\xC3\xA9</color>");
}

TEST_F(WriterTagsTest, AVoiceOverPlaysFromTheLineStartAndWaitForVOHoldsTheLineUntilItEnds) {
    // One-second clips can end within the 120 frames, two seconds, allowed below.
    Tessel::MusicManager::SetClipSource([](const std::string& path) { return Engine::AudioClip::Silent(1.0f, path); });
    Load(R"({"itemId": 2, "type": "Say", "storyText": "Hi", "voiceOverClip": "Assets/Hi.wav",
             "waitForClick": false, "waitForVO": true},
            {"itemId": 3, "type": "Say", "storyText": "Next", "voiceOverClip": "Assets/Next.wav",
             "waitForClick": false, "stopVoiceover": true},
            {"itemId": 4, "type": "SetVariable", "variable": "upright", "value": false})");
    auto* audio = Say().gameObject().GetComponent<Tessel::WriterAudio>();
    ASSERT_NE(audio, nullptr);
    ASSERT_NE(audio->Source()->clip(), nullptr);
    EXPECT_EQ(audio->Source()->clip()->name, "Assets/Hi.wav");
    EXPECT_TRUE(audio->IsPlayingVoiceover());
    app.StepFrames(30); // half the clip: the line is written, but holds
    EXPECT_EQ(Say().StoryText(), "Hi");
    // The text is complete, so only the voice-over can be keeping the line open.
    EXPECT_TRUE(Say().writer.IsWriting());
    EXPECT_TRUE(app.RunUntil([&] { return Say().StoryText() == "Next"; }, 120));
    EXPECT_EQ(audio->Source()->clip()->name, "Assets/Next.wav");
    // Without waitForVO the line ends when written, and stopVoiceover stops the clip there.
    app.StepFrames(5);
    // The variable marks that the block has moved past the second Say. Only a few frames of the
    // one-second clip have passed, so its silence below comes from being stopped, not from running
    // out.
    EXPECT_FALSE(objects.flowchart->GetBooleanVariable("upright"));
    EXPECT_FALSE(audio->IsPlayingVoiceover());
    EXPECT_FALSE(audio->Source()->isPlaying());
}

TEST_F(WriterTagsTest, AVoiceOverKeptPastItsLineIsNotCutByTheNextLinesTypingSound) {
    Tessel::MusicManager::SetClipSource([](const std::string& path) { return Engine::AudioClip::Silent(1.0f, path); });
    Load(R"({"itemId": 2, "type": "Say", "storyText": "Hi", "voiceOverClip": "Assets/Hi.wav",
             "waitForClick": false, "stopVoiceover": false},
            {"itemId": 3, "type": "Say", "character": "Kesh", "storyText": "Then"})");
    // The character exists only once Load has built the scene, and its sound must be set before
    // its own line begins.
    objects.characters.at("Kesh")->soundEffect = "Assets/Type.wav";
    // Ten frames are about 0.17 s, so the one-second voice-over must still be running when the
    // second line is up.
    app.StepFrames(10);
    auto* audio = Say().gameObject().GetComponent<Tessel::WriterAudio>();
    EXPECT_EQ(Say().StoryText(), "Then");
    EXPECT_EQ(audio->Source()->clip()->name, "Assets/Hi.wav");
    EXPECT_TRUE(audio->IsPlayingVoiceover());
    // The volume check also rules out a voice-over that keeps its clip but is being faded out.
    EXPECT_GT(audio->Source()->volume(), 0.9f);
}

} // namespace
