/*
 * Tests the retries inside a single request, below the level of dialogs. ScriptedSend stands in
 * for the client call: it answers or throws as told and notes the time of each attempt.
 * SendPlayFabRequest decides from each failure whether to wait, log in again or give up, and the
 * doubles record its analytics events and logins. The event counts show the retries left at each
 * failure, so 3, 2, 1, 0 means that all were used up.
 */
#include "tests/backend/BackendDoubles.h"

#include "backend/PlayFabRequests.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <optional>

namespace {

using Testing::kClockSlack;

using PlayFab::PlayFabError;
using PlayFab::PlayFabErrorCode;
using Talvorin::PlayFabCustomErrors;
using Talvorin::PlayFabRequests;
using Talvorin::PlayFabResult;
using Testing::BackendDoubles;
using Testing::HeadlessApp;

// The message stays unset and HTTP 400 adds no retry class, so only the code steers the request.
PlayFabError Code(int code) {
    PlayFabError error;
    error.Error = static_cast<PlayFabErrorCode>(code);
    error.HttpCode = 400;
    return error;
}

// Answers each attempt with the next scripted outcome (success once the script runs out)
// and notes when each attempt was made.
template <class T>
struct ScriptedSend {
    ScriptedSend(HeadlessApp& owner, std::deque<PlayFabError> script = {}) : app(owner), errors(std::move(script)) {}

    HeadlessApp& app;
    std::deque<PlayFabError> errors;
    std::vector<double> attempts;
    // Works once: it is cleared before the throw, so a following attempt would get the scripted
    // answer. throwOther stays set and fails every attempt.
    bool throwNotLoggedIn = false;
    bool throwOther = false;

    // The function captures this object, so the script must live until the task completes. Both
    // exceptions leave the call itself, before there is a task to carry them, and the attempt is
    // noted first so that it still counts.
    PlayFabRequests::SendFunction<T> Function() {
        return [this]() {
            attempts.push_back(app.Clock().ElapsedSeconds());
            if (throwNotLoggedIn) {
                throwNotLoggedIn = false;
                throw PlayFab::PlayFabException(PlayFab::PlayFabExceptionCode::NotLoggedIn, "Must be logged in");
            }
            if (throwOther)
                throw PlayFab::PlayFabException(PlayFab::PlayFabExceptionCode::TitleNotSet, "No title");
            if (errors.empty())
                return Engine::FromResult(PlayFabResult<T>::FromResult(T{}));
            auto error = errors.front();
            errors.pop_front();
            return Engine::FromResult(PlayFabResult<T>::FromError(error));
        };
    }
};

using TimeResult = PlayFab::ClientModels::GetTimeResult;
using LoginResult = PlayFab::ClientModels::LoginResult;

class PlayFabRequestsTest : public ::testing::Test {
protected:
    HeadlessApp app;
    BackendDoubles doubles{app};

    // The number of retries excludes the first attempt, so 3 allows up to four sends. The script
    // is taken by reference so that the caller can read its attempts afterwards.
    template <class T>
    PlayFabResult<T> Run(ScriptedSend<T>& script, int retries) {
        auto task = PlayFabRequests::SendPlayFabRequest<T>(script.Function(), retries);
        EXPECT_TRUE(app.RunUntil([&] { return task.IsCompleted(); }, 1200));
        return task.GetResult();
    }

    std::vector<int> Counts() const {
        std::vector<int> counts;
        for (const auto& e : doubles.events)
            counts.push_back(e.count);
        return counts;
    }
};

// The single event carries count 0, since no retries were left. The request's own log line must be
// missing even though 1123 is retryable.
TEST_F(PlayFabRequestsTest, NoRetriesMeansOneAttemptAndOneEvent) {
    ScriptedSend<TimeResult> script{app, {Code(1123)}};
    auto result = Run(script, 0);
    EXPECT_TRUE(result.IsError());
    EXPECT_EQ(script.attempts.size(), 1u);
    EXPECT_EQ(Counts(), std::vector<int>{0});
    EXPECT_EQ(app.Logs().Count("SendPlayFabRequest()"), 0);
}

TEST_F(PlayFabRequestsTest, RetryableErrorsBackOffOneTwoThreeSeconds) {
    // Three different retryable errors share one back-off that grows by a second each time: waits
    // of 1, 2 and 3 seconds, so the fourth attempt comes at least six seconds after the first,
    // less the slack.
    ScriptedSend<TimeResult> script{app, {Code(1123), PlayFabCustomErrors::TimeoutError(), Code(1199)}};
    auto result = Run(script, 3);
    EXPECT_FALSE(result.IsError());
    ASSERT_EQ(script.attempts.size(), 4u);
    EXPECT_GE(script.attempts[1] - script.attempts[0], 1.0 - kClockSlack);
    EXPECT_GE(script.attempts[2] - script.attempts[1], 2.0 - kClockSlack);
    EXPECT_GE(script.attempts[3] - script.attempts[2], 3.0 - kClockSlack);
    EXPECT_EQ(Counts(), (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(app.Logs().Count(Engine::LogType::Error, "SendPlayFabRequest() - Got Error:"), 3);
    // The log line names the result type, which is what tells a reader which request failed.
    EXPECT_EQ(app.Logs().Count("Type:PlayFab::ClientModels::GetTimeResult"), 3);
}

TEST_F(PlayFabRequestsTest, RetriesRunOutWithFourEvents) {
    // One error more than there are retries. The fourth failure is reported with count 0 and
    // returned without another wait.
    ScriptedSend<TimeResult> script{app, {Code(1123), Code(1123), Code(1123), Code(1123)}};
    auto result = Run(script, 3);
    ASSERT_TRUE(result.IsError());
    EXPECT_EQ(script.attempts.size(), 4u);
    EXPECT_EQ(Counts(), (std::vector<int>{3, 2, 1, 0}));
}

TEST_F(PlayFabRequestsTest, NeverRetriedErrorComesBackAfterOneAttempt) {
    ScriptedSend<TimeResult> script{app, {Code(1002)}};
    auto result = Run(script, 3);
    ASSERT_TRUE(result.IsError());
    EXPECT_EQ(result.error->Error, PlayFabErrorCode::AccountBanned);
    EXPECT_EQ(script.attempts.size(), 1u);
    // A single event with count 3 shows that the error came back with all retries unspent.
    EXPECT_EQ(Counts(), std::vector<int>{3});
}

TEST_F(PlayFabRequestsTest, SessionErrorLogsOutAndInThenRetriesAtOnce) {
    ScriptedSend<TimeResult> script{app, {Code(1089)}};
    auto result = Run(script, 3);
    EXPECT_FALSE(result.IsError());
    ASSERT_EQ(script.attempts.size(), 2u);
    EXPECT_EQ(doubles.session->logOuts, 1);
    EXPECT_EQ(doubles.session->logins, 1); // fails (no service here); the retry follows anyway
    // Less than a second between the attempts shows that the login takes the place of the first
    // back-off step.
    EXPECT_LT(script.attempts[1] - script.attempts[0], 1.0);
}

// For other requests 1074 is answered by logging out and in. When the request is itself a login,
// that would start a login from within a login, so the error goes straight back.
TEST_F(PlayFabRequestsTest, FailingLoginIsNeverAnsweredByALogin) {
    ScriptedSend<LoginResult> script{app, {Code(1074)}};
    auto result = Run(script, 3);
    ASSERT_TRUE(result.IsError());
    EXPECT_EQ(script.attempts.size(), 1u);
    EXPECT_EQ(doubles.session->logOuts, 0);
    EXPECT_EQ(doubles.session->logins, 0);
}

// With no retries the exception is not passed on. The caller gets the client's "Not Logged In"
// error as an ordinary result, and the event and the warning are still recorded.
TEST_F(PlayFabRequestsTest, NotLoggedInExceptionWithoutRetriesIsTheClientError) {
    ScriptedSend<TimeResult> script{app};
    script.throwNotLoggedIn = true;
    auto result = Run(script, 0);
    ASSERT_TRUE(result.IsError());
    EXPECT_TRUE(Talvorin::PlayFabExtensions::IsNotLoggedInError(*result.error));
    EXPECT_EQ(Counts(), std::vector<int>{0});
    EXPECT_EQ(app.Logs().Count(Engine::LogType::Warning, "Logging into PlayFab from not legit place"), 1);
}

// A login that fails with its own error at once, so the answer never hangs on the client's
// global backend address or on an HTTP layer that could still reach a service.
class RefusedLogin final : public Talvorin::ILoginFlow {
public:
    void LogOut() override { ++logOuts; }
    Engine::Task<std::optional<PlayFabError>> InitiateLoginFlow(std::function<void(float)>, bool) override {
        ++logins;
        // Code 1001 is AccountNotFound. It differs from anything the scripted request produces, so
        // the test below can tell whose error came back.
        return Engine::FromResult(std::optional<PlayFabError>(Code(1001)));
    }
    bool IsSceneChangedError(const PlayFabError&) override { return false; }
    int logOuts = 0;
    int logins = 0;
};

// The client refuses a call without a session either by its exception or by its
// "Not Logged In" error: both join the login, never log out, and answer with its error.
TEST_F(PlayFabRequestsTest, CallWithoutASessionJoinsTheLoginAndReturnsItsError) {
    auto login = std::make_shared<RefusedLogin>();
    // Replaces the registered login, so the counts are read from this object and not from the
    // doubles' session.
    Talvorin::AppServices::Login().Set(login);
    for (const bool thrown : {true, false}) {
        SCOPED_TRACE(thrown ? "exception" : "error");
        ScriptedSend<TimeResult> script{app};
        if (thrown)
            script.throwNotLoggedIn = true;
        else
            script.errors.push_back(PlayFabCustomErrors::NotLoggedInError());
        // Both passes share one login and one log, whose counts keep growing, so they are compared
        // with their values before the run. The events are simply cleared.
        const int loginsBefore = login->logins;
        const int warningsBefore =
            app.Logs().Count(Engine::LogType::Warning, "Logging into PlayFab from not legit place");
        doubles.events.clear();
        auto result = Run(script, 3);
        ASSERT_TRUE(result.IsError());
        EXPECT_EQ(result.error->Error, PlayFabErrorCode::AccountNotFound) << "the login's own error";
        EXPECT_EQ(login->logins, loginsBefore + 1);
        EXPECT_EQ(login->logOuts, 0);
        // The failed login ends the request here, unlike the session error above, where the retry
        // follows even a failed login. The event count stays at 3 because no retry was used.
        EXPECT_EQ(script.attempts.size(), 1u);
        EXPECT_EQ(Counts(), std::vector<int>{3});
        EXPECT_EQ(app.Logs().Count(Engine::LogType::Warning, "Logging into PlayFab from not legit place"),
                  warningsBefore + 1);
    }
}

TEST_F(PlayFabRequestsTest, OtherExceptionFaultsAfterOneEvent) {
    ScriptedSend<TimeResult> script{app};
    script.throwOther = true;
    // Calls the request directly because Run would read the result, and that throws for a faulted
    // task.
    auto task = PlayFabRequests::SendPlayFabRequest<TimeResult>(script.Function(), 3);
    ASSERT_TRUE(app.RunUntil([&] { return task.IsCompleted(); }, 10));
    EXPECT_TRUE(task.IsFaulted());
    EXPECT_THROW(task.GetResult(), PlayFab::PlayFabException);
    ASSERT_EQ(doubles.events.size(), 1u);
    // An exception has no backend code and no retry count to report, so the event carries the
    // fixed values -42 and -1 with the exception's own text.
    EXPECT_EQ(doubles.events[0].count, -42);
    EXPECT_EQ(doubles.events[0].errorCode, -1);
    EXPECT_EQ(doubles.events[0].message, "No title");
}

TEST(PlayFabErrorEventTest, CarriesTheErrorAndFlattensItsDetails) {
    PlayFabError error = Code(1000);
    error.ErrorMessage = "bad";
    error.HttpStatus = "BadRequest";
    // Each value becomes its own "|key: value" piece, so a key with two values appears twice. The
    // pieces come out in key order, Data before Keys, while the values of one key keep their
    // order.
    error.ErrorDetails = {{"Keys", {"too many", "empty"}}, {"Data", {"x"}}};
    HeadlessApp app;
    Analytics::Events::PlayFabErrorEvent event(error, 2);
    EXPECT_EQ(event.EventName(), "playfab_error");
    auto attributes = event.Attributes();
    auto metrics = event.Metrics();
    EXPECT_EQ(*attributes.Find("error_details"), "|Data: x|Keys: too many|Keys: empty");
    EXPECT_EQ(*attributes.Find("error_message"), "bad");
    EXPECT_EQ(*attributes.Find("http_status"), "BadRequest");
    // std::get throws if the metric holds another type, so this also pins the metrics as 32-bit
    // integers.
    EXPECT_EQ(std::get<std::int32_t>(*metrics.Find("error_code")), 1000);
    EXPECT_EQ(std::get<std::int32_t>(*metrics.Find("http_code")), 400);
    EXPECT_EQ(std::get<std::int32_t>(*metrics.Find("count")), 2);
}

} // namespace
