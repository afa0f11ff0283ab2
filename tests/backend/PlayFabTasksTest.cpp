/*
 * Runs typed requests through PlayFabTasks against a local test server, so retries, logins and
 * timeouts are checked over real HTTP answers. Two clocks matter: the server delays its answers in
 * real time, while back-off and timeouts follow the app's fake clock, which moves with the frames.
 * SetUp must log in before any request, and faults are added after it. Await steps frames until a
 * task completes, and the doubles' events then show each failed attempt.
 */
#include "tests/backend/BackendDoubles.h"
#include "tests/sdk/PlayFabTestServer.h"

#include "backend/PlayFabHelpers.h"
#include "backend/PlayFabTasks.h"

#include <gtest/gtest.h>

namespace {

using Testing::kClockSlack;

using PlayFab::PlayFabErrorCode;
using PlayFab::ClientModels::GetTimeRequest;
using PlayFab::ClientModels::GetTimeResult;
using Talvorin::PlayFabExtensions;
using Talvorin::PlayFabResult;
using Talvorin::PlayFabTasks;
using Testing::BackendDoubles;
using Testing::DeviceSession;
using Testing::HeadlessApp;
using Testing::PlayFabTestServer;
using Testing::RunUntilAnswered;

class PlayFabTasksTest : public ::testing::Test {
protected:
    HeadlessApp app;
    PlayFabTestServer backend;
    BackendDoubles doubles{app};

    // The requests need a session, and a fatal failure here keeps the test body from running
    // without one. Events left by the login are cleared so that each test counts from zero.
    void SetUp() override {
        auto login = DeviceSession::Login("device-main");
        ASSERT_TRUE(RunUntilAnswered(app, [&] { return login.IsCompleted(); }));
        ASSERT_FALSE(login.GetResult()) << login.GetResult()->GenerateErrorReport();
        doubles.events.clear();
    }

    // Passing false lets frames run on while an answer is still outstanding, which is how a
    // timeout can beat a slow server.
    template <class T>
    PlayFabResult<T> Await(const Engine::Task<PlayFabResult<T>>& task, bool waitForAnswers = true) {
        EXPECT_TRUE(RunUntilAnswered(
            app, [&] { return task.IsCompleted(); }, 1200, waitForAnswers));
        return task.GetResult();
    }
};

TEST_F(PlayFabTasksTest, UnavailableServiceIsRetriedWithBackOffUntilItAnswers) {
    // Three faults use up exactly the three retries, so the fourth and last attempt is the one
    // that gets the time.
    backend.AddFault({{"call", "GetTime"}, {"count", 3}, {"errorCode", 1123}});
    // The first number is the timeout in milliseconds and the second the number of retries.
    auto result = Await(PlayFabTasks::GetTime(GetTimeRequest{}, 0, 3));
    // Read before any further frame, because this time stands for the fourth attempt, which
    // succeeds and so leaves no event.
    const double answeredAt = app.Clock().ElapsedSeconds();
    ASSERT_FALSE(result.IsError()) << result.error->GenerateErrorReport();
    EXPECT_GT(result.result.Time.Ticks(), 0);

    const auto& events = doubles.events;
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].count, 3);
    EXPECT_EQ(events[1].count, 2);
    EXPECT_EQ(events[2].count, 1);
    for (const auto& e : events)
        EXPECT_EQ(e.errorCode, 1123);
    // Each failure is noted as its answer arrives (the loopback answers in no fake time), so
    // the gaps between the four attempts show between the events and the final answer.
    EXPECT_GE(events[1].at - events[0].at, 1.0 - kClockSlack);
    EXPECT_GE(events[2].at - events[1].at, 2.0 - kClockSlack);
    EXPECT_GE(answeredAt - events[2].at, 3.0 - kClockSlack);
}

TEST_F(PlayFabTasksTest, BannedAccountComesBackAfterOneAttempt) {
    // The server would fail two calls, so a wrong retry would show up as a second event.
    backend.AddFault({{"call", "GetTime"}, {"count", 2}, {"errorCode", 1002}});
    auto result = Await(PlayFabTasks::GetTime(GetTimeRequest{}, 0, 3));
    ASSERT_TRUE(result.IsError());
    EXPECT_EQ(result.error->Error, PlayFabErrorCode::AccountBanned);
    EXPECT_EQ(doubles.events.size(), 1u);
}

TEST_F(PlayFabTasksTest, ExpiredSessionLogsInAgainAndRetries) {
    // The expired ticket comes back as 1074, as the event shows. The login then gets a fresh
    // ticket from the server, and the single retry succeeds with it.
    backend.AddFault({{"call", "GetTime"}, {"count", 1}, {"expireTicket", true}});
    auto result = Await(PlayFabTasks::GetTime(GetTimeRequest{}, 0, 3));
    EXPECT_FALSE(result.IsError()) << result.error->GenerateErrorReport();
    EXPECT_EQ(doubles.session->logOuts, 1);
    EXPECT_EQ(doubles.session->logins, 1);
    ASSERT_EQ(doubles.events.size(), 1u);
    EXPECT_EQ(doubles.events[0].errorCode, 1074);
}

TEST_F(PlayFabTasksTest, SlowAnswerTimesOutAtNineSecondsAndIsDroppedLater) {
    // The service holds the answer in real time while frames run the fake clock on.
    backend.AddFault({{"call", "GetTime"}, {"count", 1}, {"delayMs", 3000}});
    const double start = app.Clock().ElapsedSeconds();
    auto task = PlayFabTasks::GetTime(GetTimeRequest{}, 9000, 0);
    // The last argument must be false: waiting for the held answer would let it arrive before the
    // fake clock reached nine seconds.
    ASSERT_TRUE(RunUntilAnswered(
        app, [&] { return task.IsCompleted(); }, 1200, false));
    const double elapsed = app.Clock().ElapsedSeconds() - start;
    EXPECT_GE(elapsed, 9.0 - kClockSlack);
    EXPECT_LT(elapsed, 9.1);
    auto result = task.GetResult();
    ASSERT_TRUE(result.IsError());
    EXPECT_TRUE(PlayFabExtensions::IsTimeOutError(*result.error));

    // The late answer arrives and changes nothing.
    Engine::HttpClient::Instance().PollUntil([] { return PlayFab::PlayFabHttp::InFlight() == 0; });
    // By now no request is in flight, and these frames give the late answer its chance to be
    // handled. It may neither replace the finished result nor add a second event.
    app.StepFrames(3);
    EXPECT_TRUE(PlayFabExtensions::IsTimeOutError(*task.GetResult().error));
    EXPECT_EQ(doubles.events.size(), 1u);
}

TEST_F(PlayFabTasksTest, AnswerBeforeTheTimerKillsIt) {
    auto result = Await(PlayFabTasks::GetTime(GetTimeRequest{}, 500, 0));
    EXPECT_FALSE(result.IsError());
    // The timeout runs as a tween, so a count of zero shows that the answer removed it and left no
    // timer to fire later.
    EXPECT_EQ(Engine::Tweens::TotalActiveTweens(), 0);
}

TEST_F(PlayFabTasksTest, TimeoutsStandStillWhileARetryDialogIsOpen) {
    backend.AddFault({{"call", "GetTime"}, {"count", 1}, {"delayMs", 5000}});
    // Started before the loop, so its half-second timer already exists when the dialog opens and
    // has to be paused, not merely started late.
    auto request = PlayFabTasks::GetTime(GetTimeRequest{}, 500, 0);

    // Keeps the dialog open until Press is called, so the test controls how long the pause lasts.
    doubles.dialogs->autoPress = false;
    int runs = 0;
    // The first run returns a timeout, which opens the retry dialog. The second succeeds and ends
    // the loop.
    auto loop = Talvorin::PlayFabHelpers::TryUntil([&runs] {
        return Engine::FromResult(++runs == 1 ? std::optional(Talvorin::PlayFabCustomErrors::TimeoutError())
                                              : std::nullopt);
    });
    ASSERT_TRUE(RunUntilAnswered(
        app, [&] { return !doubles.dialogs->held.empty(); }, 10, false));

    // Four times the request's limit of 0.5 seconds, so a timer that kept running would certainly
    // have fired.
    app.StepFrames(120); // two seconds with the dialog open
    EXPECT_FALSE(request.IsCompleted());

    doubles.dialogs->Press();
    // The pause lasts through the reconnecting notice; then the 0.5 s run out.
    ASSERT_TRUE(RunUntilAnswered(
        app, [&] { return loop.IsCompleted(); }, 400, false));
    EXPECT_FALSE(request.IsCompleted());
    ASSERT_TRUE(RunUntilAnswered(
        app, [&] { return request.IsCompleted(); }, 60, false));
    EXPECT_TRUE(PlayFabExtensions::IsTimeOutError(*request.GetResult().error));
}

// Only the faulted task may leave a log entry. The successful and the cancelled one are passed as
// well, so the exact count of one also proves that they stay silent.
TEST_F(PlayFabTasksTest, ForgetLogsAFaultOnce) {
    auto faulted = Engine::Task<int>::FromException(std::make_exception_ptr(std::runtime_error("lost upload")));
    PlayFabTasks::Forget(faulted);
    PlayFabTasks::Forget(Engine::FromResult(1));
    PlayFabTasks::Forget(Engine::Task<int>::FromCanceled());
    // Frames are run before counting so that a report made later, or made twice, is seen too.
    app.StepFrames(2);
    EXPECT_EQ(app.Logs().Count(Engine::LogType::Exception), 1);
    EXPECT_EQ(app.Logs().Count("lost upload"), 1);
}

} // namespace
