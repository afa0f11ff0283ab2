// What a writer tells its listeners and the signal hubs, its pause, and a line written over
// a running one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "narrative/IWriterListener.h"
#include "narrative/TextTagToken.h"
#include "narrative/Writer.h"
#include "narrative/WriterSignals.h"
#include "tests/harness/HeadlessApp.h"

namespace {

using Tessel::Writer;
using Tessel::WriterSignals;
using Tessel::WriterState;

// Gives states as text so that a failed comparison prints readable lists. A value outside the four
// named states becomes "invalid" and so still shows up in the list instead of being dropped.
std::string Name(WriterState state) {
    switch (state) {
    case WriterState::Start: return "start";
    case WriterState::Pause: return "pause";
    case WriterState::Resume: return "resume";
    case WriterState::End: return "end";
    default: return "invalid";
    }
}

// Logs each call as text in arrival order, so one list comparison checks both content and order. A
// run of glyph calls is folded into one entry, because OnGlyph adds nothing while the last entry
// is already "glyph"; the expected list then does not depend on how many letters were typed.
class Recorder : public Engine::Cloneable<Recorder>, public Tessel::IWriterListener {
public:
    std::vector<std::string> calls;
    void OnInput() override { calls.push_back("input"); }
    void OnStart(const std::string& clip) override { calls.push_back("start " + clip); }
    void OnPause() override { calls.push_back("pause"); }
    void OnResume() override { calls.push_back("resume"); }
    void OnEnd(bool stopAudio) override { calls.push_back(stopAudio ? "end stop" : "end"); }
    void OnGlyph() override {
        if (calls.empty() || calls.back() != "glyph")
            calls.push_back("glyph");
    }
};

TEST(WriterSignalsTest, ListenersUnderTheObjectAndTheHubsFollowALineInOrder) {
    Testing::HeadlessApp app;
    Engine::GameObject* box = Engine::GameObject::Create("Box");
    Engine::GameObject* child = Engine::GameObject::Create("Child");
    // The recorder sits on a child of ownObject, so its calls show that the writer also reaches
    // listeners below its own object.
    child->transform().SetParent(&box->transform());
    Recorder& recorder = child->AddComponent<Recorder>();
    std::vector<std::string> states;
    std::vector<Tessel::TextTagToken::Type> tokens;
    int inputs = 0, glyphs = 0;
    Writer writer;
    writer.ownObject = box;
    writer.punctuationPause = 0;
    writer.writingSpeed = 10;
    writer.audioClip = "beep";
    // These handlers capture the locals above by reference. The results of Listen are declared
    // after those locals, so they are destroyed before them.
    auto a = WriterSignals::OnWriterState().Listen([&](Writer& w, WriterState s) {
        EXPECT_EQ(&w, &writer);
        states.push_back(Name(s));
    });
    auto b = WriterSignals::OnTextTagToken().Listen(
        [&](Writer&, const Tessel::TextTagToken& token, int, int) { tokens.push_back(token.type); });
    auto c = WriterSignals::OnWriterInput().Listen([&](Writer&) { ++inputs; });
    auto d = WriterSignals::OnWriterGlyph().Listen([&](Writer&) { ++glyphs; });

    int done = 0;
    writer.Write("Ab{w=0.5}c", true, true, [&] { ++done; });
    // Three letters at 10 a second and the 0.5 s wait need about 0.8 s. The cap of 20 steps, 2 s
    // in all, lets a writer that never waits fail the assertion below instead of looping forever.
    for (int i = 0; i < 20 && !writer.IsWaitingForInput(); ++i)
        writer.Step(0.1f);
    ASSERT_TRUE(writer.IsWaitingForInput());
    // The tap finishes the line inside this call: done is already 1 without another Step.
    writer.OnNextLineEvent();
    EXPECT_EQ(done, 1);

    // The first pause and resume come from {w=0.5}, the second pair from the wait for input at the
    // end of the line.
    EXPECT_EQ(states, (std::vector<std::string>{"start", "pause", "resume", "pause", "resume", "end"}));
    using T = Tessel::TextTagToken::Type;
    // The last token has no tag in the text; it comes from asking Write to wait for input.
    EXPECT_EQ(tokens, (std::vector<T>{T::Words, T::Wait, T::Words, T::WaitForInputNoClear}));
    EXPECT_EQ(inputs, 1); // the tap came while the line was still its writer's
    EXPECT_GE(glyphs, 3);
    // The tap is reported before the resume it causes, so "input" stands between "pause" and
    // "resume".
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"start beep", "glyph", "pause", "resume", "glyph", "pause",
                                                        "input", "resume", "end stop"}));
}

TEST(WriterSignalsTest, APlainLineIsOneWordsTokenAndAZeroWaitStillResumes) {
    Testing::HeadlessApp app;
    std::vector<std::string> seen;
    auto a = WriterSignals::OnTextTagToken().Listen([&](Writer&, const Tessel::TextTagToken& token, int i, int n) {
        seen.push_back((token.paramList.empty() ? "" : token.paramList[0]) + "@" + std::to_string(i) + "/" +
                       std::to_string(n));
    });
    auto b = WriterSignals::OnWriterState().Listen([&](Writer&, WriterState s) { seen.push_back(Name(s)); });
    Writer writer;
    // At speed 0 both lines run to their end inside Write, so no Step is needed.
    writer.writingSpeed = 0;
    writer.Write("Plain", true, false, nullptr);
    writer.Write("{w=0}", true, false, nullptr);
    // The suffix is the token's index and the token count. The wait token is reported before its
    // pause, and a wait of zero seconds still gives both state changes.
    EXPECT_EQ(seen,
              (std::vector<std::string>{"start", "Plain@0/1", "end", "start", "0@0/1", "pause", "resume", "end"}));
}

TEST(WriterSignalsTest, APausedWriterHoldsWhereItWasAndAStopStillEndsIt) {
    Testing::HeadlessApp app;
    Writer writer;
    writer.writingSpeed = 10;
    // The length check below needs Text() to hold written letters only. With the unwritten rest
    // laid out in it, the length would not grow by one for each letter.
    writer.forceRichText = false;
    int done = 0;
    writer.Write("Hello", true, false, [&] { ++done; });
    writer.Step(0.15f);
    const std::string before = writer.Text();
    ASSERT_FALSE(before.empty());
    writer.SetPaused(true);
    // Five seconds would be ample for the five letters of "Hello", so any time leaking through the
    // pause would change the text.
    for (int i = 0; i < 10; ++i)
        writer.Step(0.5f);
    EXPECT_EQ(writer.Text(), before);
    EXPECT_TRUE(writer.IsWriting());

    writer.SetPaused(false);
    writer.Step(0.1f); // the paused time is not made up for
    EXPECT_EQ(writer.Text().size(), before.size() + 1);

    writer.SetPaused(true);
    // Stopping has to work without lifting the pause first, and it still runs the completion,
    // once.
    writer.Stop();
    writer.Step(0.1f);
    EXPECT_FALSE(writer.IsWriting());
    EXPECT_EQ(done, 1);
}

TEST(WriterSignalsTest, ALineWrittenOverARunningOneEndsItWithItsCompletion) {
    Testing::HeadlessApp app;
    Writer writer;
    writer.writingSpeed = 10;
    int first = 0, second = 0, third = 0;
    writer.Write("A long first line", true, false, [&] { ++first; });
    writer.Step(0.1f);
    writer.Write("Two", true, false, [&] { ++second; });
    // The second Write ends the first line at once: its completion has run before any further
    // Step, while the new line's has not.
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    for (int i = 0; i < 20 && writer.IsWriting(); ++i)
        writer.Step(0.1f);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(writer.Text(), "Two");

    // A completion that writes again over the line that replaces it cannot win.
    writer.Write("Three", true, false, [&] { writer.Write("Echo", true, false, [&] { ++third; }); });
    // Writing "Four" ends "Three", whose completion then tries to write "Echo" from inside this
    // call. That nested line's completion has not run here, and the text ends up as "Four".
    writer.Write("Four", true, false, nullptr);
    EXPECT_EQ(third, 0);
    for (int i = 0; i < 20 && writer.IsWriting(); ++i)
        writer.Step(0.1f);
    EXPECT_EQ(writer.Text(), "Four");
}

} // namespace
