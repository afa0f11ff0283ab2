/*
 * Runs coroutine routines on a component and checks in which frame each step happens. Every test
 * gets a fresh headless app and Host; routine bodies write step marks or frame numbers through
 * references into test locals or resumedAt. StartRoutine runs a body to its first suspension, and
 * StepFrames then drives the rest, so nothing waits on a real clock. A frame is worth 1/60 s,
 * which turns waits in seconds into exact frame counts.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Tasks.h"
#include "engine/core/Time.h"
#include "tests/harness/HeadlessApp.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Engine;

namespace {

class Host : public Cloneable<Host> {};

class RoutineTest : public ::testing::Test {
protected:
    // Must stay above host: members initialise in declaration order, so the app is up before
    // host's initialiser creates its GameObject.
    Testing::HeadlessApp app;
    Host& host = GameObject::Create("Host")->AddComponent<Host>();
    std::vector<int> resumedAt;
};

// Records the frame of resumption, so a test sees both whether and when the wait ended. The
// coroutine keeps only a reference to out, which must therefore outlive the routine.
Routine WaitScaled(float seconds, std::vector<int>& out) {
    co_await WaitForSeconds{seconds};
    out.push_back(Time::FrameCount());
}

TEST_F(RoutineTest, StartingRunsUpToTheFirstSuspension) {
    int steps = 0;
    // State comes in as parameters because a coroutine frame keeps those but not the lambda's
    // closure; captures would dangle if the closure died during a suspension.
    auto body = [](int& s) -> Routine {
        ++s;
        co_await NextFrame{};
        ++s;
    };
    host.StartRoutine(body(steps));
    EXPECT_EQ(steps, 1);
    app.StepFrames(1);
    EXPECT_EQ(steps, 2);
}

TEST_F(RoutineTest, ScaledWaitResumesOnFirstFrameAtOrAfterItsTime) {
    host.StartRoutine(WaitScaled(1.5f, resumedAt)); // started at game time 0
    // 89 frames give 89/60 s, about 1.483 s, just short of the wait.
    app.StepFrames(89);
    EXPECT_TRUE(resumedAt.empty());
    app.StepFrames(1); // frame 90: 90/60 s = 1.5 s
    EXPECT_EQ(resumedAt, (std::vector<int>{90}));
}

TEST_F(RoutineTest, ScaledWaitNeverPassesWhileTimeScaleIsZero) {
    host.StartRoutine(WaitScaled(0.1f, resumedAt));
    // The scale changes after the routine has started, so the wait has to follow game time as it
    // passes. 600 frames at scale 0 add none.
    Time::SetTimeScale(0.0f);
    app.StepFrames(600);
    EXPECT_TRUE(resumedAt.empty());
    Time::SetTimeScale(0.5f); // half speed: 0.1 s of game time takes 12 frames
    // 11 frames at half speed give 11/120 s, about 0.092 s; the twelfth reaches 0.1 s.
    app.StepFrames(11);
    EXPECT_TRUE(resumedAt.empty());
    app.StepFrames(1);
    EXPECT_EQ(resumedAt.size(), 1u);
}

TEST_F(RoutineTest, RealtimeWaitIgnoresTimeScaleAndFollowsTheFakeClock) {
    auto body = [](std::vector<int>& out) -> Routine {
        co_await WaitForSecondsRealtime{2.0f};
        out.push_back(Time::FrameCount());
    };
    Time::SetTimeScale(0.0f);
    host.StartRoutine(body(resumedAt));
    // Ten frames move the real-time clock by only about 0.17 s of the 2 s, even at scale 0.
    app.StepFrames(10);
    EXPECT_TRUE(resumedAt.empty());
    // Moves the clock without counting a frame, so the routine resumes in the next step, which is
    // frame 11.
    app.AdvanceWallTime(Runtime::TimeSpan::FromSeconds(2));
    app.StepFrames(1);
    EXPECT_EQ(resumedAt, (std::vector<int>{11}));
}

TEST_F(RoutineTest, DeactivatingTheOwnerStopsItsRoutinesForGood) {
    host.StartRoutine(WaitScaled(0.05f, resumedAt));
    // Both switches happen before any frame runs. Reactivating must not revive the routine, which
    // would otherwise finish after 3 of the 30 frames.
    host.gameObject().SetActive(false);
    host.gameObject().SetActive(true);
    app.StepFrames(30);
    EXPECT_TRUE(resumedAt.empty());
}

TEST_F(RoutineTest, DisablingTheComponentLeavesItsRoutinesRunning) {
    host.StartRoutine(WaitScaled(0.05f, resumedAt));
    // Unlike deactivating the object, this leaves the routine alive: the 0.05 s wait still ends,
    // after 3 frames.
    host.SetEnabled(false);
    app.StepFrames(30);
    EXPECT_EQ(resumedAt.size(), 1u);
}

TEST_F(RoutineTest, DestroyingTheOwnerStopsRoutinesAndDestroysTheirFrames) {
    // Lives as a local inside the coroutine frame, so its destructor reports when that frame is
    // destroyed.
    struct Probe {
        bool* destroyed;
        ~Probe() { *destroyed = true; }
    };
    bool destroyed = false;
    auto body = [](bool* flag) -> Routine {
        Probe p{flag};
        // The loop never ends by itself, so the flag can only be set by destroying the suspended
        // frame.
        while (true) {
            co_await NextFrame{};
        }
    };
    host.StartRoutine(body(&destroyed));
    Object::Destroy(&host.gameObject());
    app.StepFrames(1);
    EXPECT_TRUE(destroyed);
}

TEST_F(RoutineTest, StartOnInactiveObjectIsRefused) {
    host.gameObject().SetActive(false);
    RoutineHandle h = host.StartRoutine(WaitScaled(0.0f, resumedAt));
    EXPECT_FALSE(h.IsValid());
    EXPECT_EQ(app.Logs().Count(LogType::Error, "inactive"), 1);
}

Routine Child(std::vector<int>& log) {
    log.push_back(1);
    co_await NextFrame{};
    log.push_back(2);
}

// Child's first step runs at the await itself. When Child ends, Parent goes on in the same frame,
// which is why 2 and 3 appear together after one step.
Routine Parent(std::vector<int>& log) {
    co_await Child(log);
    log.push_back(3);
    co_await NextFrame{};
    log.push_back(4);
}

TEST_F(RoutineTest, AwaitedChildRunsInsideParentAndStoppingParentStopsChild) {
    std::vector<int> log;
    host.StartRoutine(Parent(log));
    EXPECT_EQ(log, (std::vector<int>{1}));
    app.StepFrames(1);
    EXPECT_EQ(log, (std::vector<int>{1, 2, 3}));
    app.StepFrames(1);
    EXPECT_EQ(log, (std::vector<int>{1, 2, 3, 4}));

    log.clear();
    // Stopped while Parent waits on the suspended Child: only the 1 pushed during the start
    // remains, and neither 2 nor 3 follows.
    RoutineHandle h = host.StartRoutine(Parent(log));
    EXPECT_TRUE(host.IsRoutineRunning(h));
    host.StopRoutine(h);
    EXPECT_FALSE(host.IsRoutineRunning(h));
    app.StepFrames(3);
    EXPECT_EQ(log, (std::vector<int>{1}));
}

TEST_F(RoutineTest, StopAllRoutinesFromInsideARunningRoutine) {
    int after = 0;
    auto selfStopping = [](Host& h, int& counter) -> Routine {
        co_await NextFrame{};
        h.StopAllRoutines();
        ++counter; // runs on to the next suspension, then the routine ends
        co_await NextFrame{};
        ++counter;
    };
    host.StartRoutine(selfStopping(host, after));
    // The first frame raises the counter to 1; the other two give a routine that was still alive
    // the chance to raise it again.
    app.StepFrames(3);
    EXPECT_EQ(after, 1);
}

TEST_F(RoutineTest, EndOfFrameResumesInTheSameFrameAfterLateUpdate) {
    struct Late : Cloneable<Late> {
        std::vector<std::string>* log;
        void LateUpdate() override { log->push_back("late"); }
    };
    std::vector<std::string> log;
    // The log pointer has no initial value, so it is set before the first frame can call
    // LateUpdate.
    GameObject::Create("L")->AddComponent<Late>().log = &log;
    auto body = [](std::vector<std::string>& l) -> Routine {
        co_await NextFrame{};
        l.push_back("routine");
        co_await EndOfFrame{};
        l.push_back("eof");
    };
    host.StartRoutine(body(log));
    // One frame covers the whole sequence: the NextFrame wait resumes before LateUpdate, the
    // EndOfFrame wait after it.
    app.StepFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"routine", "late", "eof"}));
}

TEST_F(RoutineTest, WaitUntilChecksOncePerFrameFromTheNextFrame) {
    int checks = 0;
    bool open = false;
    auto body = [](int& c, bool& o, std::vector<int>& out) -> Routine {
        // The captures refer to what the body's parameters refer to, so they stay valid while the
        // routine is suspended here.
        co_await WaitUntil{[&] {
            ++c;
            return o;
        }};
        out.push_back(Time::FrameCount());
    };
    host.StartRoutine(body(checks, open, resumedAt));
    // Starting the routine does not test the condition. Frames 1 to 3 test it once each, and frame
    // 4 finds it open.
    EXPECT_EQ(checks, 0);
    app.StepFrames(3);
    EXPECT_EQ(checks, 3);
    open = true;
    app.StepFrames(1);
    EXPECT_EQ(resumedAt, (std::vector<int>{4}));
}

TEST_F(RoutineTest, ExceptionEndsTheRoutineAndIsLogged) {
    auto body = []() -> Routine {
        co_await NextFrame{};
        throw std::runtime_error("routine broke");
    };
    host.StartRoutine(body());
    // The throw happens in the first frame; the second shows that the ended routine is not resumed
    // and logged again.
    app.StepFrames(2);
    EXPECT_EQ(app.Logs().Count(LogType::Exception, "routine broke"), 1);
}

TEST_F(RoutineTest, RoutineAwaitsATaskAndGetsItsResult) {
    TaskCompletionSource<int> tcs;
    int got = 0;
    auto body = [](Task<int> t, int& out) -> Routine { out = co_await t; };
    host.StartRoutine(body(tcs.GetTask(), got));
    app.StepFrames(2);
    EXPECT_EQ(got, 0);
    tcs.TrySetResult(7);
    app.StepFrames(1);
    EXPECT_EQ(got, 7);
}

TEST_F(RoutineTest, TaskAwaitsARoutine) {
    bool done = false;
    auto routine = []() -> Routine { co_await WaitForSeconds{0.1f}; };
    auto task = [](Host& h, Routine r, bool& flag) -> Task<void> {
        co_await AwaitRoutine(h, std::move(r));
        flag = true;
    };
    Forget(task(host, routine(), done));
    EXPECT_TRUE(app.RunUntil([&] { return done; }, 60));
}

} // namespace
