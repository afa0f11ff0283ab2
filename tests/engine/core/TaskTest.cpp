/*
 * Pins down how tasks complete, resume, cancel and combine, using frames and a fake clock instead
 * of real waiting. Tests complete a TaskCompletionSource or let a Delay run out, then step a
 * frame, because a suspended coroutine continues in the frame's task phase and not inside the
 * completing call. Copies of a source share one state, so a coroutine can hold its own copy while
 * the test completes the other. The last tests cover ResetAll on unfinished tasks and work posted
 * from a second thread.
 */
#include "engine/core/GameObject.h"
#include "engine/core/MainThread.h"
#include "engine/core/ResetRegistry.h"
#include "engine/core/Tasks.h"
#include "engine/core/Time.h"
#include "tests/harness/HeadlessApp.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>
#include <vector>

using namespace Engine;

namespace {

class TaskTest : public ::testing::Test {
protected:
    Testing::HeadlessApp app;
};

// The source is taken by value, so the coroutine frame holds its own copy across the suspension,
// while log must outlive the task. A result of 4 logs "resumed 4" and returns 8.
Task<int> AwaitSource(TaskCompletionSource<int> tcs, std::vector<std::string>& log) {
    int v = co_await tcs.GetTask();
    log.push_back("resumed " + std::to_string(v));
    co_return v * 2;
}

TEST_F(TaskTest, TasksStartAtOnceAndCompletedAwaitsDoNotSuspend) {
    bool ran = false;
    auto t = [](bool& r) -> Task<int> {
        r = true;
        // Both awaited tasks are already complete, so the body runs to its end inside the call: 20
        // + 1 = 21 without stepping a frame.
        int v = co_await Task<int>::FromResult(20);
        co_await Task<void>::CompletedTask();
        co_return v + 1;
    }(ran);
    EXPECT_TRUE(ran);
    ASSERT_TRUE(t.IsCompleted());
    EXPECT_EQ(t.GetResult(), 21);
}

TEST_F(TaskTest, ContinuationRunsInTheTaskPhaseNeverInsideTheCompletingCall) {
    std::vector<std::string> log;
    TaskCompletionSource<int> tcs;
    Task<int> t = AwaitSource(tcs, log);
    tcs.TrySetResult(4);
    log.push_back("after set");
    // The source has its result, but the coroutine has not resumed yet; that is why "after set"
    // comes first in the log.
    EXPECT_FALSE(t.IsCompleted());
    app.StepFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"after set", "resumed 4"}));
    EXPECT_EQ(t.GetResult(), 8);
}

TEST_F(TaskTest, ContinuationIsNotReenteredFromInsideAnotherContinuation) {
    std::vector<std::string> log;
    TaskCompletionSource<int> first;
    TaskCompletionSource<int> second;
    // This closure is a temporary that dies with the statement, while the coroutine lives on. Its
    // state therefore comes in as parameters, which the coroutine frame stores.
    auto a = [](TaskCompletionSource<int> f, TaskCompletionSource<int> s, std::vector<std::string>& l) -> Task<void> {
        co_await f.GetTask();
        l.push_back("a start");
        // Completes the task b waits on from within a's continuation. b is only made ready: it
        // runs after "a end", though still in the same frame.
        s.TrySetResult(1);
        l.push_back("a end");
    }(first, second, log);
    auto b = [](TaskCompletionSource<int> s, std::vector<std::string>& l) -> Task<void> {
        co_await s.GetTask();
        l.push_back("b");
    }(second, log);
    first.TrySetResult(1);
    app.StepFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a start", "a end", "b"}));
    (void)a;
    (void)b;
}

TEST_F(TaskTest, FirstResultOfACompletionSourceWins) {
    TaskCompletionSource<int> tcs;
    EXPECT_TRUE(tcs.TrySetResult(1));
    // Later attempts of whatever kind return false and leave the first result in place.
    EXPECT_FALSE(tcs.TrySetResult(2));
    EXPECT_FALSE(tcs.TrySetCanceled());
    EXPECT_FALSE(tcs.TrySetException(std::make_exception_ptr(std::runtime_error("x"))));
    EXPECT_EQ(tcs.GetTask().GetResult(), 1);
}

TEST_F(TaskTest, ExceptionsAreCapturedAndRethrownAtTheAwait) {
    auto failing = []() -> Task<int> {
        // Suspends first, so the exception is thrown on a later resumption and not during the call
        // to make().
        co_await Delay(10);
        throw std::runtime_error("bad answer");
    };
    std::string caught;
    auto outer = [](auto make, std::string& c) -> Task<void> {
        try {
            co_await make();
        } catch (const std::runtime_error& e) {
            c = e.what();
        }
    }(failing, caught);
    EXPECT_TRUE(app.RunUntil([&] { return outer.IsCompleted(); }, 10));
    EXPECT_EQ(caught, "bad answer");
    // The inner task faulted, but outer caught the exception at its await and so ends
    // successfully.
    EXPECT_TRUE(outer.IsCompletedSuccessfully());
}

TEST_F(TaskTest, GetResultNeverBlocks) {
    TaskCompletionSource<int> tcs;
    // A pending task throws instead of waiting: blocking here would stop the very frames that
    // could complete it.
    EXPECT_THROW(tcs.GetTask().GetResult(), std::logic_error);
    tcs.TrySetCanceled();
    EXPECT_TRUE(tcs.GetTask().IsCanceled());
    EXPECT_THROW(tcs.GetTask().GetResult(), OperationCanceledException);
}

TEST_F(TaskTest, DelayFollowsTheFakeClock) {
    // 1000 ms is 60 frames at 1/60 s, so the delay is still pending after 59.
    Task<void> d = Delay(1000);
    Time::SetTimeScale(0.0f); // real time: the scale does not matter
    app.StepFrames(59);
    EXPECT_FALSE(d.IsCompleted());
    app.StepFrames(1);
    EXPECT_TRUE(d.IsCompleted());

    Task<void> longer = Delay(Runtime::TimeSpan::FromMinutes(30));
    app.StepFrames(1);
    EXPECT_FALSE(longer.IsCompleted());
    // Thirty minutes would take 108,000 frames; the clock jump covers them, and the next frame
    // completes the delay.
    app.AdvanceWallTime(Runtime::TimeSpan::FromMinutes(30));
    app.StepFrames(1);
    EXPECT_TRUE(longer.IsCompleted());
}

TEST_F(TaskTest, DelayIsCancelledByItsToken) {
    CancellationTokenSource cts;
    Task<void> d = Delay(1000, cts.Token());
    cts.Cancel();
    app.StepFrames(1);
    EXPECT_TRUE(d.IsCanceled());
    // A token that is already cancelled gives a cancelled task at once, with no frame in between.
    EXPECT_TRUE(Delay(1000, cts.Token()).IsCanceled());
}

TEST_F(TaskTest, CancelAfterAndLinkedTokens) {
    CancellationTokenSource a;
    CancellationTokenSource b;
    auto linked = CancellationTokenSource::CreateLinkedTokenSource({a.Token(), b.Token()});
    int calls = 0;
    auto reg = linked.Token().Register([&] { ++calls; });
    // 500 ms is 30 frames, so nothing is cancelled after 29. Cancellation then passes from b to
    // the linked source, but not across to a.
    b.CancelAfter(500);
    app.StepFrames(29);
    EXPECT_FALSE(linked.IsCancellationRequested());
    app.StepFrames(1);
    EXPECT_TRUE(b.IsCancellationRequested());
    EXPECT_TRUE(linked.IsCancellationRequested());
    EXPECT_FALSE(a.IsCancellationRequested());
    EXPECT_EQ(calls, 1);
    // A callback registered after cancellation runs at once.
    linked.Token().Register([&] { ++calls; });
    EXPECT_EQ(calls, 2);
    // A disposed registration never runs.
    CancellationTokenSource c;
    auto gone = c.Token().Register([&] { ++calls; });
    gone.Dispose();
    c.Cancel();
    EXPECT_EQ(calls, 2);
}

TEST_F(TaskTest, WhenAnyCompletesWithTheFirst) {
    TaskCompletionSource<int> slow;
    TaskCompletionSource<int> fast;
    std::vector<Task<int>> tasks{slow.GetTask(), fast.GetTask()};
    Task<Task<int>> any = WhenAny(tasks);
    app.StepFrames(1);
    EXPECT_FALSE(any.IsCompleted());
    // Both complete before the next frame. fast wins because it completed first, although it
    // stands second in the vector.
    fast.TrySetResult(2);
    slow.TrySetResult(1);
    app.StepFrames(1);
    ASSERT_TRUE(any.IsCompleted());
    // The result is the winning task itself, so reaching its value takes a second GetResult.
    EXPECT_EQ(any.GetResult(), tasks[1]);
    EXPECT_EQ(any.GetResult().GetResult(), 2);
}

TEST_F(TaskTest, WhenAllWaitsForEveryTaskAndReportsTheFirstFault) {
    TaskCompletionSource<int> a;
    TaskCompletionSource<int> b;
    Task<std::vector<int>> all = WhenAll(std::vector<Task<int>>{a.GetTask(), b.GetTask()});
    // Completed in reverse order on purpose: the results must follow the input order, {1, 2}, and
    // not the order of completion.
    b.TrySetResult(2);
    app.StepFrames(1);
    EXPECT_FALSE(all.IsCompleted());
    a.TrySetResult(1);
    app.StepFrames(1);
    EXPECT_EQ(all.GetResult(), (std::vector<int>{1, 2}));

    TaskCompletionSource<void> ok;
    // Already faulted before WhenAll sees it, yet the combined task must not finish until ok has
    // completed too.
    Task<void> bad = Task<void>::FromException(std::make_exception_ptr(std::runtime_error("first fault")));
    Task<void> both = WhenAll(std::vector<Task<void>>{bad, ok.GetTask()});
    app.StepFrames(1);
    EXPECT_FALSE(both.IsCompleted()); // still waits for the other
    ok.TrySetResult();
    app.StepFrames(1);
    EXPECT_TRUE(both.IsFaulted());
}

TEST_F(TaskTest, ForgetLogsAFaultExactlyOnceAndNothingElse) {
    TaskCompletionSource<int> later;
    Forget(later.GetTask());
    // Forgets the same task twice, so its fault could be logged twice. The completed and the
    // cancelled task below must log nothing, which the count without a text filter checks.
    Forget(later.GetTask());
    later.TrySetException(std::make_exception_ptr(std::runtime_error("lost call")));
    Forget(FromResult(1));
    Forget(Task<int>::FromCanceled());
    app.StepFrames(2);
    EXPECT_EQ(app.Logs().Count(LogType::Exception), 1);
    EXPECT_EQ(app.Logs().Count(LogType::Exception, "lost call"), 1);
}

TEST_F(TaskTest, SingleFlightSharesTheRunningOperation) {
    int started = 0;
    TaskCompletionSource<int> gate;
    SingleFlight<int> flight;
    // Not a coroutine itself: it counts the call and returns the inner coroutine's task, so its
    // reference captures are not used after a suspension.
    auto start = [&]() -> Task<int> {
        ++started;
        return [](TaskCompletionSource<int> g) -> Task<int> { co_return co_await g.GetTask(); }(gate);
    };
    Task<int> first = flight.Run(start);
    // The gate is still open, so start is not called again and both callers get the same task.
    Task<int> second = flight.Run(start);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(first, second);
    gate.TrySetResult(5);
    app.StepFrames(1);
    EXPECT_EQ(second.GetResult(), 5);
    // The earlier operation has finished, and its result is not reused: a new call starts a new
    // operation.
    Task<int> third = flight.Run(start);
    EXPECT_EQ(started, 2);
}

TEST_F(TaskTest, YieldResumesInTheNextFrame) {
    std::vector<int> frames;
    auto t = [](std::vector<int>& f) -> Task<void> {
        for (int i = 0; i < 3; ++i) {
            // Each Yield costs exactly one frame, giving 1, 2, 3. The task ends in frame 3, and
            // the fourth step adds nothing.
            co_await Yield();
            f.push_back(Time::FrameCount());
        }
    }(frames);
    app.StepFrames(4);
    EXPECT_EQ(frames, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(t.IsCompleted());
}

TEST_F(TaskTest, ResetDestroysTasksThatNeverComplete) {
    struct Probe {
        bool* destroyed;
        ~Probe() { *destroyed = true; }
    };
    bool destroyed = false;
    TaskCompletionSource<void> never;
    auto t = [](TaskCompletionSource<void> n, bool* flag) -> Task<void> {
        Probe p{flag};
        co_await n.GetTask();
    }(never, &destroyed);
    // t and never still hold their handles here, so the coroutine frame must be destroyed by the
    // reset and not by the last reference going away.
    Engine::ResetRegistry::ResetAll();
    EXPECT_TRUE(destroyed);
}

} // namespace

namespace {

TEST(TaskResetTest, ResetDropsCallbacksThatKeepTheirOwnTaskAlive) {
    Testing::HeadlessApp app;
    TaskCompletionSource<int> never;
    Task<int> t = never.GetTask();
    // The callback's copy of t closes a cycle: state, callback, t, state.
    t.OnCompleted([t] { (void)t.IsCompleted(); }); // the state holds itself through its callback
    // This and the next line drop the test's own handles, so that only the cycle keeps the state
    // alive when the reset runs.
    never = TaskCompletionSource<int>();
    t = Task<int>();
    Engine::ResetRegistry::ResetAll(); // must break the cycle without touching freed states
}

} // namespace

namespace {

TEST(MainThreadTest, WorkPostedFromAnotherThreadRunsInTheNextTaskPhase) {
    Testing::HeadlessApp app;
    std::thread::id ranOn;
    std::thread worker([&] { MainThread::PostFromAnyThread([&] { ranOn = std::this_thread::get_id(); }); });
    // Joining first guarantees that the work is posted and that no other thread touches ranOn. It
    // still holds the default id, as the work waits for the next frame.
    worker.join();
    EXPECT_EQ(ranOn, std::thread::id());
    app.StepFrames(1);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

} // namespace
