/*
 * Checks tweens, sequences, easing functions and curves by what they do to real values over a
 * known number of frames. Most tests start a tween on the fixture's float, canvas group or
 * transform, step the app to a chosen moment and compare the result with a value worked out by
 * hand. Tweens advance while the app steps frames, so the order of creating, stepping and checking
 * is part of each test. The easing and curve tests need no app and call the functions directly.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Task.h"
#include "engine/core/Time.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Easing.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Material.h"
#include "engine/ui/RectTransform.h"
#include "tests/harness/HeadlessApp.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace Engine;

namespace {

// Absorbs the rounding that builds up over frame steps. Values that nothing should have written
// yet are mostly compared exactly instead.
constexpr float kTol = 1e-3f;

// Frames of 1/60 s that make up `seconds`.
int Frames(float seconds) { return static_cast<int>(seconds * 60.0f + 0.5f); }

class TweenTest : public ::testing::Test {
protected:
    // Members are built in the order they are declared, so the app has to stay above the object
    // and the component made with it.
    Testing::HeadlessApp app;
    GameObject* object = GameObject::Create("Panel");
    CanvasGroup& group = object->AddComponent<CanvasGroup>();
    float value = 0.0f;
    // Tweens the fixture's value from whatever it holds when the tween starts. Tests that use it
    // more than once reset the value in between or rely on what the last tween left.
    Tween ValueTween(float end, float duration) {
        return Tweens::To([this] { return value; }, [this](float v) { value = v; }, end, duration)
            .SetEase(Ease::Linear);
    }
};

TEST_F(TweenTest, LinearFadeIsHalfWayAtHalfTime) {
    DOFade(group, 0.0f, 0.5f).SetEase(Ease::Linear);
    app.StepFrames(Frames(0.25f));
    EXPECT_NEAR(group.alpha, 0.5f, kTol);
    app.StepFrames(Frames(0.25f));
    EXPECT_NEAR(group.alpha, 0.0f, kTol);
    // The fade is found by its target, the group, and must be gone after its last frame, not
    // merely at rest.
    EXPECT_FALSE(Tweens::IsTweening(&group));
}

TEST_F(TweenTest, ACustomEaseMayLeaveTheRangeAndReturnToTheStart) {
    // One swing of a sine: out to the end value at a quarter, back at half, the other way,
    // and home at the end.
    ValueTween(2.0f, 1.0f).SetEase([](float time, float duration, float, float) {
        // The result is a fraction of the way from start to end and is not clamped. At 0.75 s the
        // sine is -1, so a tween from 0 to 2 stands at 0 + 2 * -1 = -2.
        return std::sin(2.0f * 3.14159265f * time / duration);
    });
    app.StepFrames(Frames(0.25f));
    EXPECT_NEAR(value, 2.0f, 0.01f);
    app.StepFrames(Frames(0.5f));
    EXPECT_NEAR(value, -2.0f, 0.01f);
    app.StepFrames(Frames(0.25f));
    EXPECT_NEAR(value, 0.0f, kTol);
    // A later built-in ease replaces it.
    value = 0.0f;
    // The first ease would hold the value at 0 for good, so reaching 0.5 at half time shows that
    // the last ease set is the one in force.
    ValueTween(1.0f, 1.0f).SetEase([](float, float, float, float) { return 0.0f; }).SetEase(Ease::Linear);
    app.StepFrames(Frames(0.5f));
    EXPECT_NEAR(value, 0.5f, kTol);
}

TEST_F(TweenTest, StartValueIsReadWhenTheDelayEnds) {
    Tween t = DOFade(group, 0.0f, 0.5f).SetEase(Ease::Linear).SetDelay(0.5f);
    app.StepFrames(Frames(0.25f));
    group.alpha = 0.5f; // changed during the delay: the fade goes from here
    // Now 0.75 s in, so the fade has run for half of its 0.5 s: from 0.5 down to 0.25. Had the
    // start been read at creation, it would be fading from 1 and stand at 0.5.
    app.StepFrames(Frames(0.5f));
    EXPECT_NEAR(group.alpha, 0.25f, kTol);
    EXPECT_TRUE(t.IsActive());
}

TEST_F(TweenTest, SequencePartsStartWhenPlaced) {
    std::vector<std::string> started;
    // The returned callback copies the name pointer but refers to the list, so every callback adds
    // to the same record in the order in which it runs.
    auto mark = [&](const char* name) { return [&started, name] { started.push_back(name); }; };
    float a = 0, b = 0, c = 0;
    auto tweenOf = [](float& v, float d) {
        return Tweens::To([&v] { return v; }, [&v](float x) { v = x; }, 1.0f, d).SetEase(Ease::Linear);
    };
    Sequence s = Tweens::Sequence();
    // The timeline: a runs from 0 to 0.5 s, b beside it from 0 to 0.25 s, the interval lasts until
    // 0.75 s and the callback sits there. Insert takes an absolute time, so c runs from 0.25 to
    // 0.75 s and does not lengthen the sequence.
    s.Append(tweenOf(a, 0.5f).OnStart(mark("a")))
        .Join(tweenOf(b, 0.25f).OnStart(mark("b")))
        .AppendInterval(0.25f)
        .AppendCallback(mark("callback"))
        .Insert(0.25f, tweenOf(c, 0.5f).OnStart(mark("c")));
    EXPECT_NEAR(s.Duration(), 0.75f, kTol);

    app.StepFrames(Frames(0.1f));
    EXPECT_EQ(started, (std::vector<std::string>{"a", "b"}));
    EXPECT_NEAR(a, 0.2f, kTol);
    EXPECT_NEAR(b, 0.4f, kTol);
    // Exact, because c's setter must not run before its part starts.
    EXPECT_EQ(c, 0.0f);
    app.StepFrames(Frames(0.3f)); // 0.4 s
    EXPECT_EQ(started, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_NEAR(b, 1.0f, kTol);
    // c has run for 0.4 - 0.25 = 0.15 s of its 0.5 s, which is 0.3.
    EXPECT_NEAR(c, 0.3f, kTol);
    app.StepFrames(Frames(0.2f)); // 0.6 s: the interval after a
    EXPECT_EQ(started.size(), 3u);
    app.StepFrames(Frames(0.2f)); // 0.8 s
    EXPECT_EQ(started.back(), "callback");
    EXPECT_NEAR(a, 1.0f, kTol);
    EXPECT_NEAR(c, 1.0f, kTol);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, SequentialFadesOnOneTargetEachStartFromThePrevious) {
    group.alpha = 0.0f;
    Sequence s = Tweens::Sequence();
    // Both fades are created while alpha is 0, but the second has to start from the 1 that the
    // first leaves. A start read at creation would make it run from 0 to 0, and the check at 0.75
    // s would find 0 instead of 0.5.
    s.Append(DOFade(group, 1.0f, 0.5f).SetEase(Ease::Linear)).Append(DOFade(group, 0.0f, 0.5f).SetEase(Ease::Linear));
    app.StepFrames(Frames(0.25f));
    EXPECT_NEAR(group.alpha, 0.5f, kTol); // the second fade has not touched it yet
    app.StepFrames(Frames(0.5f));
    EXPECT_NEAR(group.alpha, 0.5f, kTol);
    app.StepFrames(Frames(0.25f));
    EXPECT_NEAR(group.alpha, 0.0f, kTol);
}

TEST_F(TweenTest, PrependIntervalDelaysEverything) {
    Sequence s = Tweens::Sequence();
    // The interval is added after the tween yet goes in front of it, moving the tween to 0.5 s. At
    // 0.75 s it is therefore half done.
    s.Append(ValueTween(1.0f, 0.5f)).PrependInterval(0.5f);
    app.StepFrames(Frames(0.4f));
    EXPECT_EQ(value, 0.0f);
    app.StepFrames(Frames(0.35f));
    EXPECT_NEAR(value, 0.5f, kTol);
}

TEST_F(TweenTest, PauseAllFreezesTweensAndRealTimeDelayedCallsUntilPlayAll) {
    bool called = false;
    Tween fade = DOFade(group, 0.0f, 1.0f).SetEase(Ease::Linear);
    Tweens::DelayedCall(0.5f, [&] { called = true; }); // real time
    app.StepFrames(Frames(0.25f));
    // The count is 2 because the delayed call is a tween of its own beside the fade.
    EXPECT_EQ(Tweens::PauseAll(), 2);
    EXPECT_EQ(Tweens::TotalPlayingTweens(), 0);
    app.StepFrames(Frames(2.0f));
    EXPECT_FALSE(called);
    EXPECT_NEAR(group.alpha, 0.75f, kTol);
    EXPECT_FALSE(fade.IsPlaying());

    EXPECT_EQ(Tweens::PlayAll(), 2);
    // The time spent paused must not count: the call has used 0.25 + 0.2 = 0.45 s of its 0.5 s
    // here and passes the mark in the next step, at 0.55 s.
    app.StepFrames(Frames(0.2f));
    EXPECT_FALSE(called);
    app.StepFrames(Frames(0.1f));
    EXPECT_TRUE(called);
    EXPECT_NEAR(group.alpha, 0.45f, kTol);
}

TEST_F(TweenTest, PauseAndPlayByIdLeaveOthersAlone) {
    float other = 0.0f;
    ValueTween(1.0f, 1.0f).SetId("boardgame");
    Tweens::To([&] { return other; }, [&](float v) { other = v; }, 1.0f, 1.0f).SetEase(Ease::Linear);
    Tweens::Pause("boardgame");
    app.StepFrames(Frames(0.5f));
    EXPECT_EQ(value, 0.0f);
    EXPECT_NEAR(other, 0.5f, kTol);
    EXPECT_TRUE(Tweens::IsTweening("boardgame"));
    // With true, only playing tweens count, so the paused one is found by the check above and not
    // by this one.
    EXPECT_FALSE(Tweens::IsTweening("boardgame", true));
    Tweens::Play("boardgame");
    app.StepFrames(Frames(0.5f));
    EXPECT_NEAR(value, 0.5f, kTol);
}

TEST_F(TweenTest, KillByTargetOrIdStopsPendingDelayedStarts) {
    struct Case {
        const char* name;
        std::function<void()> kill;
    };
    bool started = false, called = false;
    // Only its address matters: it gives the delayed call a target different from the group, which
    // is why the target case needs two kills.
    int dummy = 0;
    std::vector<Case> cases = {
        {"target",
         [&] {
             Tweens::Kill(&group);
             Tweens::Kill(&dummy);
         }},
        {"text id", [&] { Tweens::Kill("intro"); }},
        {"number id", [&] { Tweens::Kill(7); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from the same state. The check for zero active tweens at the end of the
        // loop body makes sure nothing leaks into the next case.
        started = called = false;
        group.alpha = 1.0f;
        // A text id and a number id are held side by side; the second SetId does not replace the
        // first, so either one finds the tween.
        DOFade(group, 0.0f, 0.5f).SetDelay(1.0f).SetId("intro").SetId(7).OnStart([&] { started = true; });
        Tweens::DelayedCall(0.5f, [&] { called = true; }).SetId("intro").SetId(7).SetTarget(&dummy);
        // At 0.25 s both are still waiting, the call until 0.5 s and the fade until 1 s. The kill
        // has to reach tweens that have not started.
        app.StepFrames(Frames(0.25f));
        c.kill();
        app.StepFrames(Frames(2.0f));
        EXPECT_FALSE(started);
        EXPECT_FALSE(called);
        EXPECT_EQ(group.alpha, 1.0f);
        EXPECT_EQ(Tweens::TotalActiveTweens(), 0);
    }
}

TEST_F(TweenTest, LoopsEndWhereTheirKindSays) {
    struct Case {
        LoopType type;
        int loops;
        float end;
    };
    // Yoyo ends at the start after an even number of loops and at the end value after an odd one.
    // Incremental starts each loop where the last one ended, so three loops of 0 to 1 reach 3.
    for (const Case& c : {Case{LoopType::Restart, 3, 1.0f}, Case{LoopType::Yoyo, 2, 0.0f},
                          Case{LoopType::Yoyo, 3, 1.0f}, Case{LoopType::Incremental, 3, 3.0f}}) {
        // Type and loop count share one number, which tells the two Yoyo cases apart in a failure
        // message.
        SCOPED_TRACE(static_cast<int>(c.type) * 10 + c.loops);
        value = 0.0f;
        int steps = 0;
        bool completed = false;
        ValueTween(1.0f, 0.25f).SetLoops(c.loops, c.type).OnStepComplete([&] { ++steps; }).OnComplete([&] {
            completed = true;
        });
        // The two extra frames keep rounding from leaving the last loop just short of its end.
        app.StepFrames(Frames(0.25f * static_cast<float>(c.loops)) + 2);
        EXPECT_NEAR(value, c.end, kTol);
        EXPECT_EQ(steps, c.loops);
        EXPECT_TRUE(completed);
    }
}

TEST_F(TweenTest, YoyoEasesBackwardsAsAMirror) {
    ValueTween(1.0f, 0.5f).SetEase(Ease::InQuad).SetLoops(2, LoopType::Yoyo);
    app.StepFrames(Frames(0.75f)); // a quarter into the way back: the forward value at 0.25 s
    // InQuad at half of its time gives 0.5 * 0.5 = 0.25. Easing the way back as a new movement
    // from 1 to 0 would give 1 - 0.25 = 0.75 instead.
    EXPECT_NEAR(value, 0.25f, kTol);
}

TEST_F(TweenTest, EndlessLoopKeepsGoingUntilKilled) {
    Tween t = ValueTween(1.0f, 0.1f).SetLoops(-1);
    app.StepFrames(Frames(5.0f));
    EXPECT_TRUE(t.IsActive());
    // Five seconds hold 50 loops of 0.1 s; one less is accepted because the last may fall just
    // past the final frame.
    EXPECT_GE(t.CompletedLoops(), 49);
    t.Kill();
    EXPECT_FALSE(t.IsActive());
}

TEST(EasingTest, EveryEaseStartsAtZeroAndEndsAtOne) {
    // Relies on the order of the enum: an ease placed between Linear and Flash is covered without
    // a change here. Flash is left out because where it ends depends on its extra argument, as the
    // last checks show.
    for (int e = static_cast<int>(Ease::Linear); e < static_cast<int>(Ease::Flash); ++e) {
        SCOPED_TRACE(e);
        EXPECT_NEAR(Easing::Evaluate(static_cast<Ease>(e), 0.0f), 0.0f, 1e-4f);
        EXPECT_NEAR(Easing::Evaluate(static_cast<Ease>(e), 1.0f), 1.0f, 1e-4f);
        // Just inside the ends the curves are continuous.
        EXPECT_NEAR(Easing::Evaluate(static_cast<Ease>(e), 1e-4f), 0.0f, 0.02f);
        EXPECT_NEAR(Easing::Evaluate(static_cast<Ease>(e), 1.0f - 1e-4f), 1.0f, 0.02f);
    }
    // The Back eases pass their end value or dip below their start on the way, so no range check
    // belongs in the loop above.
    EXPECT_GT(Easing::Evaluate(Ease::OutBack, 0.7f), 1.0f);
    EXPECT_LT(Easing::Evaluate(Ease::InBack, 0.3f), 0.0f);
    // An odd count of flashes ends at 1 and an even count at 0. With two, the peak is at half
    // time.
    EXPECT_NEAR(Easing::Evaluate(Ease::Flash, 1.0f, 3.0f), 1.0f, 1e-5f);
    EXPECT_NEAR(Easing::Evaluate(Ease::Flash, 1.0f, 2.0f), 0.0f, 1e-5f);
    EXPECT_NEAR(Easing::Evaluate(Ease::Flash, 0.5f, 2.0f), 1.0f, 1e-5f);
}

TEST(AnimationCurveTest, HermiteBetweenKeysClampedOutside) {
    AnimationCurve linear = AnimationCurve::Linear(0.0f, 0.0f, 2.0f, 4.0f);
    EXPECT_NEAR(linear.Evaluate(1.0f), 2.0f, 1e-5f);
    // Outside the keys the curve holds the nearest key's value instead of continuing its slope,
    // which would give -2 at -1 and 6 at 3.
    EXPECT_EQ(linear.Evaluate(-1.0f), 0.0f);
    EXPECT_EQ(linear.Evaluate(3.0f), 4.0f);
    AnimationCurve smooth = AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    EXPECT_NEAR(smooth.Evaluate(0.5f), 0.5f, 1e-5f);
    // Being below the straight line near the start shows the slow beginning; the middle alone
    // would also fit a linear curve.
    EXPECT_LT(smooth.Evaluate(0.1f), 0.1f);
    // A curve without keys evaluates to 0.
    EXPECT_EQ(AnimationCurve().Evaluate(0.5f), 0.0f);
}

TEST_F(TweenTest, AuthoredCurveEasesATween) {
    // The middle key is twice the end value, so the tween from 0 to 1 must stand at 2 at half
    // time. The curve's result is used as it is, without a clamp to 1.
    AnimationCurve bump({{0.0f, 0.0f, 0.0f, 0.0f}, {0.5f, 2.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}});
    ValueTween(1.0f, 1.0f).SetEase(bump);
    app.StepFrames(Frames(0.5f));
    EXPECT_NEAR(value, 2.0f, kTol);
}

TEST_F(TweenTest, DestroyedTargetEndsItsTweensQuietly) {
    bool completed = false;
    Tween t = DOFade(group, 0.0f, 1.0f).OnComplete([&] { completed = true; });
    // Awaiting must end when the tween dies, even though OnComplete does not run; otherwise a task
    // waiting on a destroyed object would hang.
    Task<void> done = t.AwaitCompletion();
    Sequence s = Tweens::Sequence();
    s.Append(DOScale(object->transform(), 2.0f, 0.5f)).AppendCallback([] {});
    // Both animations are already running when their object goes away.
    app.StepFrames(2);
    Object::Destroy(object);
    app.StepFrames(Frames(1.5f));
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(completed);
    EXPECT_TRUE(done.IsCompleted());
    EXPECT_FALSE(s.IsActive()); // the sequence played on without its dead part and ended
}

TEST_F(TweenTest, AwaitCompletionResumesATask) {
    bool after = false;
    // The coroutine reaches its captures through the lambda object, so the lambda is kept in a
    // named variable that outlives the run. Calling a temporary lambda would leave the references
    // dangling after the first suspension.
    auto flow = [&]() -> Task<void> {
        co_await DOFade(group, 0.0f, 0.5f).AwaitCompletion();
        after = true;
    };
    Task<void> running = flow();
    // 0.4 s is short of the 0.5 s fade and the next step, to 0.6 s, is past it, so the task
    // resumes between the two checks.
    app.StepFrames(Frames(0.4f));
    EXPECT_FALSE(after);
    app.StepFrames(Frames(0.2f));
    EXPECT_TRUE(after);
    EXPECT_TRUE(running.IsCompletedSuccessfully());
}

TEST_F(TweenTest, CompleteAndKillWithCompletion) {
    std::vector<std::string> events;
    Tween t = ValueTween(5.0f, 1.0f).OnComplete([&] { events.push_back("complete"); }).OnKill([&] {
        events.push_back("kill");
    });
    app.StepFrames(1);
    t.Complete(); // no callbacks
    EXPECT_EQ(value, 5.0f);
    EXPECT_FALSE(t.IsActive());
    EXPECT_TRUE(events.empty());

    // Back to 0, so that reaching 3 comes from the second tween.
    value = 0.0f;
    ValueTween(3.0f, 1.0f).SetId(1).OnComplete([&] { events.push_back("complete"); }).OnKill([&] {
        events.push_back("kill");
    });
    // Completing on kill writes the end value at once, without a frame in between, and runs the
    // complete callback before the kill callback. The result is the number of tweens killed.
    EXPECT_EQ(Tweens::Kill(1, true), 1);
    EXPECT_EQ(value, 3.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"complete", "kill"}));
}

TEST_F(TweenTest, KeptTweenRestartsAndGoes) {
    // Without this the tween would be dropped when it finishes, and the handle could no longer
    // restart it.
    Tween t = ValueTween(1.0f, 0.5f).SetAutoKill(false);
    app.StepFrames(Frames(0.6f));
    EXPECT_TRUE(t.IsActive());
    EXPECT_TRUE(t.IsComplete());
    t.Restart();
    // Restart writes the start value immediately; no frame has been stepped yet.
    EXPECT_EQ(value, 0.0f);
    app.StepFrames(Frames(0.25f));
    EXPECT_NEAR(value, 0.5f, kTol);
    // Goto jumps to a time, not a fraction: 0.1 s of 0.5 s is 0.2. It also leaves the tween
    // paused.
    t.Goto(0.1f);
    EXPECT_NEAR(value, 0.2f, kTol);
    EXPECT_FALSE(t.IsPlaying());

    int calls = 0;
    Sequence s = Tweens::Sequence();
    // The callback sits at time 0, so this also checks that a restart fires callbacks at the very
    // start again.
    s.AppendCallback([&] { ++calls; }).AppendInterval(0.1f).SetAutoKill(false);
    app.StepFrames(Frames(0.2f));
    s.Restart();
    app.StepFrames(Frames(0.2f));
    EXPECT_EQ(calls, 2);
}

TEST_F(TweenTest, FromAndRelative) {
    group.alpha = 0.8f;
    // From swaps the ends: alpha jumps to 0 and runs back to the 0.8 it had, passing 0.4 at half
    // time.
    DOFade(group, 0.0f, 0.5f).SetEase(Ease::Linear).From();
    EXPECT_EQ(group.alpha, 0.0f); // applied at once
    app.StepFrames(Frames(0.25f));
    EXPECT_NEAR(group.alpha, 0.4f, kTol);

    object->transform().SetLocalPosition({1, 1, 0});
    // The given vector is an offset from the starting position, so x ends at 1 + 2 = 3 and y stays
    // at 1.
    DOLocalMove(object->transform(), {2, 0, 0}, 0.5f).SetEase(Ease::Linear).SetRelative();
    app.StepFrames(Frames(0.5f));
    EXPECT_NEAR(object->transform().localPosition().x, 3.0f, kTol);
    EXPECT_NEAR(object->transform().localPosition().y, 1.0f, kTol);
}

TEST_F(TweenTest, ScaledTweensStopWithTimeUnscaledOnesGoOn) {
    float scaled = 0.0f;
    Tweens::To([&] { return scaled; }, [&](float v) { scaled = v; }, 1.0f, 1.0f).SetEase(Ease::Linear);
    // Passing true makes this tween follow real time, so the zero time scale set below does not
    // hold it.
    ValueTween(1.0f, 1.0f).SetUpdate(true);
    bool scaledCall = false;
    // The final false puts the call on scaled time; left out, a delayed call runs on real time.
    Tweens::DelayedCall(
        0.1f, [&] { scaledCall = true; }, false);
    Time::SetTimeScale(0.0f);
    app.StepFrames(Frames(0.5f));
    EXPECT_EQ(scaled, 0.0f);
    EXPECT_FALSE(scaledCall);
    EXPECT_NEAR(value, 0.5f, kTol);
}

TEST_F(TweenTest, PunchAndShakeEndWhereTheyBegan) {
    Transform& t = object->transform();
    t.SetLocalPosition({5, 5, 0});
    DOPunchScale(t, {0.5f, 0.5f, 0.5f}, 0.5f);
    DOShakePosition(t, 0.5f, {3, 3, 0});
    app.StepFrames(Frames(0.2f));
    // Shows that the punch really moved the scale; the checks after the end would also pass if
    // nothing had happened.
    EXPECT_NE(t.localScale(), Vector3::One());
    app.StepFrames(Frames(0.4f));
    EXPECT_NEAR(t.localScale().x, 1.0f, kTol);
    EXPECT_NEAR(t.localPosition().x, 5.0f, kTol);
    EXPECT_NEAR(t.localPosition().y, 5.0f, kTol);
}

TEST_F(TweenTest, PathsRunAtConstantSpeedThroughTheirWaypoints) {
    Transform& t = object->transform();
    // 1 unit along x, then 3 up: at half time, 1 unit up the second leg.
    DOPath(t, {{1, 0, 0}, {1, 3, 0}}, 1.0f).SetEase(Ease::Linear);
    app.StepFrames(Frames(0.5f));
    EXPECT_NEAR(t.position().x, 1.0f, kTol);
    EXPECT_NEAR(t.position().y, 1.0f, kTol);

    DOPath(t, {{2, 0, 0}, {3, 3, 0}}, 1.0f, PathType::CatmullRom).SetEase(Ease::Linear);
    // The first path has half a second left when the second starts, so both write the position for
    // a while. By 1.5 s both are over and the second, which ends later, has written last.
    app.StepFrames(Frames(1.5f));
    EXPECT_NEAR(t.position().x, 3.0f, kTol);
    EXPECT_NEAR(t.position().y, 3.0f, kTol);
}

TEST_F(TweenTest, APathTellsEachWaypointOnceAsItIsReached) {
    Transform& t = object->transform();
    std::vector<std::pair<int, float>> reached; // index, x when told
    // The first waypoint is where the token stands: told at once, then 1 unit, then 3 more.
    DOLocalPath(t, {{0, 0, 0}, {1, 0, 0}, {4, 0, 0}}, 1.0f, [&](int i) {
        reached.emplace_back(i, t.localPosition().x);
    }).SetEase(Ease::Linear);
    app.StepFrames(1);
    ASSERT_EQ(reached.size(), 1u);
    EXPECT_EQ(reached[0].first, 0);
    // 13 frames in, the token has gone 13 / 60 * 4 = 0.87 units, just short of the second
    // waypoint.
    app.StepFrames(Frames(0.2f));
    ASSERT_EQ(reached.size(), 1u) << "1 unit of 4 is reached at a quarter";
    app.StepFrames(Frames(0.1f));
    ASSERT_EQ(reached.size(), 2u);
    // The callback runs after the position is written, so it sees the token at or past the
    // waypoint, never before it.
    EXPECT_GE(reached[1].second, 1.0f);
    app.StepFrames(Frames(1.0f));
    ASSERT_EQ(reached.size(), 3u);
    EXPECT_EQ(reached[2].first, 2);
    EXPECT_NEAR(t.localPosition().x, 4.0f, kTol);

    // A rect walks by its anchored position.
    auto* panel = GameObject::Create("Rect");
    auto& rect = panel->AddComponent<RectTransform>();
    std::vector<int> rectTold;
    DOLocalPath(rect, {{0, 0, 0}, {0, 20, 0}}, 0.5f, [&](int i) { rectTold.push_back(i); }).SetEase(Ease::Linear);
    app.StepFrames(Frames(0.25f));
    EXPECT_NEAR(rect.anchoredPosition().y, 10.0f, 0.5f);
    app.StepFrames(Frames(0.5f));
    EXPECT_NEAR(rect.anchoredPosition().y, 20.0f, kTol);
    EXPECT_EQ(rectTold, (std::vector<int>{0, 1}));

    // A callback that kills its own tween ends the reports.
    int told = 0;
    // Declared before the path is made so that the callback can refer to it; the handle is filled
    // in by the time the first report comes from a stepped frame.
    Tween self;
    self = DOLocalPath(t, {{5, 0, 0}, {6, 0, 0}}, 0.1f, [&](int) {
        ++told;
        self.Kill();
    });
    app.StepFrames(Frames(0.5f));
    EXPECT_EQ(told, 1);
}

TEST_F(TweenTest, TheBobSwingsAroundItsPlaceAndComesBack) {
    Transform& t = object->transform();
    t.SetLocalPosition({0, 10, 0});
    Tween bob = DOLocalBob(t, 16.0f, 1.5f);
    app.StepFrames(Frames(0.375f)); // a quarter: the top
    // The rounded step lands slightly past the top, which the wide tolerance allows for.
    EXPECT_NEAR(t.localPosition().y, 26.0f, 0.5f);
    app.StepFrames(Frames(0.75f)); // three quarters: the bottom
    EXPECT_NEAR(t.localPosition().y, -6.0f, 0.5f);
    app.StepFrames(Frames(1.5f)); // loops for ever, around the same place
    EXPECT_NEAR(t.localPosition().y, -6.0f, 0.5f);
    EXPECT_TRUE(bob.IsActive());
    // The bob has no end of its own.
    bob.Kill();
}

TEST_F(TweenTest, RotateFastTakesTheShortWay) {
    Transform& t = object->transform();
    t.SetLocalEulerAngles({0, 0, 350});
    DOLocalRotate(t, {0, 0, 10}, 0.5f).SetEase(Ease::Linear);
    app.StepFrames(Frames(0.25f));
    // The short way from 350 to 10 degrees is 20 degrees through 0; the long way would be at 180
    // here.
    EXPECT_NEAR(t.localEulerAngles().z, 0.0f, 0.05f);
}

// A spinner's trail: parts inserted at 0 with growing delays, each turning about its own
// axis by more than a full turn.
TEST_F(TweenTest, DelayedPartsInASequenceAndTurnsBeyondAFullCircle) {
    auto* trail = GameObject::Create("Trail");
    Sequence s = Tweens::Sequence();
    // 720 is an amount to turn, not an orientation to reach. As an orientation it equals the
    // start, and nothing would move.
    s.Insert(0.0f,
             DOLocalRotate(object->transform(), {0, 0, 720}, 1.0f, RotateMode::LocalAxisAdd).SetEase(Ease::Linear))
        .Insert(0.0f, DOLocalRotate(trail->transform(), {0, 0, 720}, 1.0f, RotateMode::LocalAxisAdd)
                          .SetEase(Ease::Linear)
                          .SetDelay(0.5f));
    // The delay counts towards the length: 0.5 s of waiting plus 1 s of turning.
    EXPECT_NEAR(s.Duration(), 1.5f, kTol);
    app.StepFrames(9); // 12 degrees a frame
    EXPECT_NEAR(object->transform().localEulerAngles().z, 108.0f, 0.05f);
    EXPECT_NEAR(trail->transform().localEulerAngles().z, 0.0f, 0.05f);
    app.StepFrames(Frames(0.5f)); // the trail is 9 frames in
    EXPECT_NEAR(trail->transform().localEulerAngles().z, 108.0f, 0.05f);
    app.StepFrames(Frames(1.0f));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, MaterialParametersAndAGoneMaterial) {
    auto material = std::make_shared<Material>();
    material->SetFloat("_Dissolve", 0.0f);
    Tween t = DOFloat(material, "_Dissolve", 1.0f, 0.5f).SetEase(Ease::Linear);
    app.StepFrames(Frames(0.25f));
    EXPECT_NEAR(material->GetFloat("_Dissolve"), 0.5f, kTol);
    // Drops the only shared pointer in the test. The tween must not keep the material alive, and
    // it ends at the next frame instead of writing to it.
    material.reset();
    app.StepFrames(1);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, SequenceLoopsReplayItsCallbacks) {
    int calls = 0;
    Sequence s = Tweens::Sequence();
    s.AppendCallback([&] { ++calls; }).Append(ValueTween(1.0f, 0.25f)).SetLoops(3);
    app.StepFrames(Frames(0.1f));
    EXPECT_EQ(calls, 1);
    app.StepFrames(Frames(0.25f));
    EXPECT_EQ(calls, 2);
    // 0.35 s is 0.1 s into the second loop, and 0.1 / 0.25 = 0.4.
    EXPECT_NEAR(value, 0.4f, kTol); // rewound and going again
    app.StepFrames(Frames(1.0f));
    EXPECT_EQ(calls, 3);
    EXPECT_NEAR(value, 1.0f, kTol);
}

TEST_F(TweenTest, YoyoSequenceWithANestedSequencePlaysBackwards) {
    float inner = 0.0f;
    int callbacks = 0;
    Sequence nested = Tweens::Sequence();
    // Inside the outer sequence the nested one starts at 0.5 s, so after its own interval inner
    // moves from 0.75 to 1 s. At 0.9 s it stands at 0.15 / 0.25 = 0.6.
    nested.AppendInterval(0.25f).Append(
        Tweens::To([&] { return inner; }, [&](float v) { inner = v; }, 1.0f, 0.25f).SetEase(Ease::Linear));
    Sequence s = Tweens::Sequence();
    s.Append(ValueTween(1.0f, 0.5f))
        .Append(nested)
        .InsertCallback(0.25f, [&] { ++callbacks; })
        .SetLoops(2, LoopType::Yoyo);
    // False leaves the loops out: one pass takes 1 s, both together 2 s.
    EXPECT_NEAR(s.Duration(false), 1.0f, kTol);
    app.StepFrames(Frames(0.9f));
    EXPECT_NEAR(value, 1.0f, kTol);
    EXPECT_NEAR(inner, 0.6f, kTol);
    app.StepFrames(Frames(0.2f)); // 1.1 s: on the way back, 0.9 s into the timeline
    EXPECT_NEAR(inner, 0.6f, kTol);
    app.StepFrames(Frames(0.7f)); // 1.8 s: 0.2 s into the timeline, backwards
    EXPECT_NEAR(inner, 0.0f, kTol);
    EXPECT_NEAR(value, 0.4f, kTol);
    // The callback at 0.25 s is crossed at 0.25 s going forward and at 1.75 s coming back.
    EXPECT_EQ(callbacks, 2); // once each way
    app.StepFrames(Frames(0.5f));
    EXPECT_NEAR(value, 0.0f, kTol);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, CallbackMayKillItsOwnTweenAndStartAnother) {
    Tween first = ValueTween(1.0f, 0.1f);
    Tween second;
    first.OnUpdate([&] {
        // An empty handle is not active, so the first update gets in here. It ends its own tween
        // while that tween is being updated and starts another in the same call.
        if (!second.IsActive()) {
            first.Kill();
            second = DOFade(group, 0.0f, 0.1f);
        }
    });
    app.StepFrames(Frames(0.5f));
    EXPECT_FALSE(first.IsActive());
    EXPECT_FALSE(second.IsActive());
    EXPECT_NEAR(group.alpha, 0.0f, kTol);
}

TEST_F(TweenTest, MoreTweensThanCapacityGrowWithAWarning) {
    Tweens::SetTweensCapacity(4, 1);
    for (int i = 0; i < 6; ++i)
        ValueTween(1.0f, 1.0f);
    EXPECT_GE(Tweens::TweenersCapacity(), 6);
    // Two tweens go beyond the four allowed, yet the warning is expected only once.
    EXPECT_EQ(app.Logs().Count(LogType::Warning, "capacity"), 1);
    app.StepFrames(1);
    EXPECT_EQ(Tweens::TotalPlayingTweens(), 6);
}

TEST_F(TweenTest, StaleHandlesAreInert) {
    Tween t = ValueTween(1.0f, 0.1f);
    app.StepFrames(Frames(0.2f));
    EXPECT_FALSE(t.IsActive());
    Tween reused = ValueTween(2.0f, 1.0f); // may take the same slot
    t.Kill();
    t.SetDelay(3.0f);
    // Had the old handle reached a reused slot, Kill would have ended this tween, and the 3 s
    // delay would have kept the value at 1 instead of halfway from 1 to 2.
    EXPECT_TRUE(reused.IsActive());
    app.StepFrames(Frames(0.5f));
    EXPECT_NEAR(value, 1.5f, 0.01f);
}

} // namespace
