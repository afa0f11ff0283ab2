/*
 * Drives the retry loop TryUntil and checks what the player sees and how often the step runs. The
 * fixture's step takes its errors from a script and succeeds once that is empty, while the doubles
 * record modals, notices and logouts. Loop steps the app until the task completes, after which a
 * test reads these records and the start time of each run. Scripts must be filled before the loop
 * starts. One test replaces the script with real requests to a test server.
 */
#include "tests/backend/BackendDoubles.h"
#include "tests/sdk/PlayFabTestServer.h"

#include "backend/PlayFabHelpers.h"
#include "backend/RichTextEscape.h"
#include "core/seams/PlayFabCustomErrors.h"

#include "engine/ui/RichText.h"

#include <gtest/gtest.h>

#include <deque>

namespace {

using Testing::kClockSlack;

using PlayFab::PlayFabError;
using PlayFab::PlayFabErrorCode;
using Talvorin::PlayFabCustomErrors;
using Talvorin::PlayFabHelpers;
using Testing::BackendDoubles;
using Testing::HeadlessApp;

// With HTTP 400 the status adds no retry class of its own, so the code alone decides how the loop
// reacts.
PlayFabError Code(int code, std::string message = "backend says no") {
    PlayFabError error;
    error.Error = static_cast<PlayFabErrorCode>(code);
    error.HttpCode = 400;
    error.ErrorMessage = std::move(message);
    return error;
}

// Adapts a typed request to the step the loop expects by passing on only its error, which is empty
// on success. It allows 9000 ms and no retries of its own, so each run of the step is one request
// and the loop does all the repeating.
Engine::Task<PlayFabHelpers::StepError> ReadServerTime() {
    auto time = Talvorin::PlayFabTasks::GetTime(PlayFab::ClientModels::GetTimeRequest{}, 9000, 0);
    auto result = co_await time;
    co_return result.error;
}

class PlayFabHelpersTest : public ::testing::Test {
protected:
    // Must stay declared before the doubles, which are built from it. Members are constructed in
    // declaration order and destroyed in reverse.
    HeadlessApp app;
    BackendDoubles doubles{app};
    std::deque<PlayFabError> script; // what the step returns, then success
    // Clock time at the start of each run, successful ones included, so two scripted errors give
    // three entries.
    std::vector<double> runs;

    // The returned function captures the fixture and consumes one script entry per call, so a
    // second loop in the same test continues with whatever the script then holds.
    PlayFabHelpers::Step Step() {
        return [this] {
            runs.push_back(app.Clock().ElapsedSeconds());
            if (script.empty())
                return Engine::FromResult(PlayFabHelpers::StepError{});
            auto error = script.front();
            script.pop_front();
            return Engine::FromResult(PlayFabHelpers::StepError{error});
        };
    }

    // The default arguments suppress nothing and do not repeat non-fatal errors. If the loop does
    // not finish within the step limit, the expectation records the failure before the result is
    // read.
    PlayFabHelpers::StepError Loop(std::optional<Talvorin::PlayFabExtensions::CodeSet> suppress = std::nullopt,
                                   bool retryOnNonFatal = false) {
        auto task = PlayFabHelpers::TryUntil(Step(), std::move(suppress), retryOnNonFatal);
        EXPECT_TRUE(app.RunUntil([&] { return task.IsCompleted(); }, 2000));
        return task.GetResult();
    }

    std::vector<std::string> Bodies() const {
        std::vector<std::string> bodies;
        for (const auto& m : doubles.dialogs->modals)
            bodies.push_back(m.modal.body);
        return bodies;
    }
};

TEST_F(PlayFabHelpersTest, SuccessAtOnceShowsAndLogsNothing) {
    EXPECT_FALSE(Loop());
    EXPECT_TRUE(doubles.dialogs->modals.empty());
    EXPECT_EQ(app.Logs().Count("TryUntil()"), 0);
}

TEST_F(PlayFabHelpersTest, ConnectionErrorsShowRetryThenReconnectingForThreeSeconds) {
    script = {Code(1123), Code(1123)};
    // A long-running tween that has nothing to do with the loop. It must still be playing at the
    // end, so a pause during the dialogs may not outlast them or kill other tweens.
    auto animation = Engine::Tweens::DelayedCall(1000.0f, [] {});
    EXPECT_FALSE(Loop());
    EXPECT_EQ(runs.size(), 3u);
    ASSERT_EQ(doubles.dialogs->modals.size(), 2u);
    for (const auto& m : doubles.dialogs->modals) {
        EXPECT_EQ(m.modal.body, "app.connectionerror");
        EXPECT_TRUE(m.modal.bodyIsKey);
        EXPECT_EQ(m.modal.buttonLabelKey, "app.retry");
    }
    ASSERT_EQ(doubles.dialogs->notices.size(), 2u);
    for (const auto& n : doubles.dialogs->notices) {
        EXPECT_EQ(n.key, "app.reconnecting");
        // The notice has to stay for three seconds: the lower bound allows for clock slack, and
        // the upper bound catches a notice that lingers.
        EXPECT_GE(n.closedAt - n.openedAt, 3.0 - kClockSlack);
        EXPECT_LT(n.closedAt - n.openedAt, 3.1);
    }
    // The loop must also give up its own hold on the reconnecting dialog, or a later loop would
    // start with a stale one.
    EXPECT_FALSE(PlayFabHelpers::internalConnectingDialog());
    EXPECT_TRUE(animation.IsPlaying());
}

TEST_F(PlayFabHelpersTest, SilentRetryKeepsTheRestOfTheLoopQuiet) {
    // The timeout would normally bring up the retry dialog and the notice. Coming after a silent
    // retry it shows neither, so the quiet lasts for the whole loop and not just for one error.
    script = {PlayFabCustomErrors::SilentRetryError(), PlayFabCustomErrors::TimeoutError()};
    EXPECT_FALSE(Loop());
    EXPECT_EQ(runs.size(), 3u);
    EXPECT_TRUE(doubles.dialogs->modals.empty());
    EXPECT_TRUE(doubles.dialogs->notices.empty());
}

TEST_F(PlayFabHelpersTest, NeverRetriedErrorsEndTheSession) {
    struct Case {
        int code;
        std::string body;
        bool bodyIsKey;
    };
    // Only the banned account has a localized key of its own here. The other two get finished text
    // built from the code, so bodyIsKey must be false or the text would be looked up as a key.
    const Case cases[] = {
        {1002, "app.error.accountbanned", true}, {1074, "Error 1074", false}, {1039, "Error 1039", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        // All cases share one fixture, so records and counters are reset. The scene is reset too:
        // the previous case ended on the title screen, where no reload would happen.
        doubles.dialogs->modals.clear();
        Engine::SceneManager::LoadScene("mainmenu");
        app.StepFrames(1);
        BackendDoubles::titleLoads() = 0;
        doubles.session->logOuts = 0;
        script = {Code(c.code)};
        auto error = Loop();
        ASSERT_TRUE(error);
        EXPECT_EQ(static_cast<int>(error->Error), c.code);
        ASSERT_EQ(doubles.dialogs->modals.size(), 1u);
        EXPECT_EQ(doubles.dialogs->modals[0].modal.body, c.body);
        EXPECT_EQ(doubles.dialogs->modals[0].modal.bodyIsKey, c.bodyIsKey);
        EXPECT_EQ(doubles.dialogs->modals[0].modal.buttonLabelKey, "app.ok");
        EXPECT_EQ(doubles.session->logOuts, 1);
        // The scene change takes effect on a later frame, so the active scene is read only after
        // stepping one.
        app.StepFrames(1);
        EXPECT_EQ(Engine::SceneManager::ActiveSceneName(), "title");
        EXPECT_EQ(BackendDoubles::titleLoads(), 1);
    }
    // Already on the title screen: no reload.
    BackendDoubles::titleLoads() = 0;
    // The last case left the title scene active, and this error would otherwise load it again.
    script = {Code(1074)};
    Loop();
    app.StepFrames(1);
    EXPECT_EQ(BackendDoubles::titleLoads(), 0);
}

TEST_F(PlayFabHelpersTest, SuppressedAndSceneChangedErrorsComeBackWithoutADialog) {
    auto animation = Engine::Tweens::DelayedCall(1000.0f, [] {});
    script = {Code(1002)};
    // Code 1002 would normally show a dialog and log out. With it in the suppress set, the caller
    // gets the bare error and handles it alone.
    auto error = Loop(Talvorin::PlayFabExtensions::CodeSet{PlayFabErrorCode::AccountBanned});
    ASSERT_TRUE(error);
    EXPECT_EQ(error->Error, PlayFabErrorCode::AccountBanned);
    script = {PlayFabCustomErrors::SceneChangedError()};
    // No frame is stepped here: the task must be complete on return, and a scene change ends the
    // loop even though retrying non-fatal errors is on.
    EXPECT_TRUE(PlayFabHelpers::TryUntil(Step(), std::nullopt, true).IsCompleted());
    EXPECT_TRUE(doubles.dialogs->modals.empty());
    EXPECT_EQ(doubles.session->logOuts, 0);
    EXPECT_TRUE(animation.IsPlaying());
}

TEST_F(PlayFabHelpersTest, OtherErrorsShowTheBackendsMessageEscaped) {
    script = {Code(1047, "Item <b>gone</b>")};
    auto error = Loop();
    ASSERT_TRUE(error);
    ASSERT_EQ(doubles.dialogs->modals.size(), 1u);
    const auto& modal = doubles.dialogs->modals[0].modal;
    EXPECT_FALSE(modal.bodyIsKey);
    EXPECT_EQ(modal.buttonLabelKey, "app.ok");
    // The player reads the tags as text instead of a bold word.
    auto parsed = Engine::RichText::Parse(modal.body);
    // Checks the parsed runs and not just the string, since the escape has to hold up in the
    // parser that will draw the text.
    for (const auto& run : parsed.runs)
        EXPECT_FALSE(run.style.bold);
    // The escape puts a zero-width space after the bracket, so the parser no longer sees a tag.
    // The literal is split because "b" is a hex digit and would be read as part of the escape
    // sequence.
    EXPECT_EQ(Talvorin::RichTextEscape::Escape("a<b"), "a<\xE2\x80\x8B"
                                                       "b");

    // The counts continue from the first loop: one run there plus a failure and a success here
    // make three, and each loop showed one dialog.
    script = {Code(1047)};
    EXPECT_FALSE(Loop(std::nullopt, true));
    EXPECT_EQ(runs.size(), 3u);
    EXPECT_EQ(doubles.dialogs->modals.size(), 2u);
}

TEST_F(PlayFabHelpersTest, QuietErrorsAreNeverRerunAtOnce) {
    // Code 1 is in no retry class. Without retries for non-fatal errors it comes back after a
    // single run, and the last check of this test proves that no dialog was shown.
    script = {Code(1)};
    auto error = Loop();
    ASSERT_TRUE(error);
    EXPECT_EQ(runs.size(), 1u);

    runs.clear();
    // With retries on, no dialog holds the loop back, so the three-second wait is what keeps the
    // step from spinning.
    script = {Code(1), PlayFabCustomErrors::CancelError()};
    EXPECT_FALSE(Loop(std::nullopt, true));
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_GE(runs[1] - runs[0], 3.0 - kClockSlack);
    EXPECT_GE(runs[2] - runs[1], 3.0 - kClockSlack);
    EXPECT_TRUE(doubles.dialogs->modals.empty());
}

TEST_F(PlayFabHelpersTest, AgainstTheServiceTwoOutagesThenSuccess) {
    Testing::PlayFabTestServer backend;
    auto login = Testing::DeviceSession::Login("device-loop");
    ASSERT_TRUE(Testing::RunUntilAnswered(app, [&] { return login.IsCompleted(); }));
    // Added after the login and limited to GetTime. The first two calls fail with 1123 and the
    // third is answered, which gives three steps and two dialogs.
    backend.AddFault({{"call", "GetTime"}, {"count", 2}, {"errorCode", 1123}});

    int steps = 0;
    // The counter is captured by reference and must outlive the loop, which calls this again for
    // every retry.
    auto loop = PlayFabHelpers::TryUntil([&steps] {
        ++steps;
        return ReadServerTime();
    });
    ASSERT_TRUE(Testing::RunUntilAnswered(
        app, [&] { return loop.IsCompleted(); }, 2000));
    EXPECT_FALSE(loop.GetResult());
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(Bodies(), (std::vector<std::string>{"app.connectionerror", "app.connectionerror"}));
    EXPECT_EQ(doubles.dialogs->notices.size(), 2u);
}

// A result that is present logs nothing at all, checked over all entries. Only the null pointer
// adds its one error line.
TEST(PlayFabHelpersLogTest, CloudScriptResultAidOnlyLogsAMissingResult) {
    HeadlessApp app;
    PlayFab::ClientModels::ExecuteCloudScriptResult result;
    PlayFabHelpers::LogExecuteCloudScriptResult(&result);
    EXPECT_EQ(app.Logs().Entries().size(), 0u);
    PlayFabHelpers::LogExecuteCloudScriptResult(nullptr);
    EXPECT_EQ(app.Logs().Count(Engine::LogType::Error, "CloudScriptResult was NULL!!"), 1);
}

} // namespace
