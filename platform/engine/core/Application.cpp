/*
 * Drives the frame loop and holds the process-wide application state: pause, focus, quit and frame
 * rate. Run calls Step until a quit is done or the frame limit is reached, and Step runs the
 * phases of one frame in a fixed order. A quit asked for during a frame is carried out at its end,
 * so the remaining phases still run. ResetCore puts the state back to its defaults.
 */
#include "engine/core/Application.h"

#include "engine/core/FrameHooks.h"
#include "engine/core/GameObject.h"
#include "engine/core/MainThread.h"
#include "engine/core/Random.h"
#include "engine/core/ResetRegistry.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

#include <chrono>
#include <thread>

namespace Engine {

namespace Detail {
void ResetMainThread();
void DestroySuspendedTasks();
void ResetScenes();
void ResetTemplates();
} // namespace Detail

namespace {

struct AppState {
    bool headless = false;
    bool debug = false;
    bool paused = false;
    bool focused = true;
    bool quitRequested = false;
    bool quitDone = false;
    bool inFrame = false;
    int exitCode = 0;
    int targetFrameRate = 60;
    double lastFrameRealtime = -1.0;
    Application::ThreadPriority loadingPriority = Application::ThreadPriority::Normal;
    Event<> quitting;
    Event<bool> pausing;
    Event<bool> focusChanged;
};

AppState& S() {
    // Never destroyed: objects may still be alive at exit, and nothing may run on them then.
    static AppState* state = new AppState();
    return *state;
}

// Collects references first and calls afterwards, because a callback may destroy components or
// change the list being walked. A component that is gone by its turn gives null and is skipped.
void ForEachAwakeComponent(const std::function<void(Component&)>& fn) {
    std::vector<Ref<Component>> targets;
    GameObject::ForEachLoaded(
        [&](GameObject& go) {
            for (const auto& c : go.components()) {
                targets.emplace_back(c.get());
            }
        },
        false);
    for (auto& r : targets) {
        if (Component* c = r.Get()) {
            World::Call(*c, fn);
        }
    }
}

void DoQuit() {
    auto& s = S();
    if (s.quitDone) {
        return;
    }
    // Set before the callbacks, so a nested call returns at once and isPlaying() is already false
    // while they run.
    s.quitDone = true;
    ForEachAwakeComponent([](Component& c) { c.OnApplicationQuit(); });
    s.quitting.Invoke();
}

void ResetCore() {
    World::Reset();
    RoutineScheduler::Reset();
    Detail::ResetMainThread();
    Detail::DestroySuspendedTasks();
    Detail::ResetMainThread();
    Detail::ResetTemplates();
    Detail::ResetScenes();
    Time::Reset();
    Random::Shared() = RandomGenerator();
    // The state object lives as long as the process, so its fields are put back one by one; a
    // field added to AppState needs a line here too.
    auto& s = S();
    s.headless = false;
    s.debug = false;
    s.paused = false;
    s.focused = true;
    s.quitRequested = false;
    s.quitDone = false;
    s.inFrame = false;
    s.exitCode = 0;
    s.targetFrameRate = 60;
    s.lastFrameRealtime = -1.0;
    s.loadingPriority = Application::ThreadPriority::Normal;
    s.quitting.Clear();
    s.pausing.Clear();
    s.focusChanged.Clear();
}

ResetRegistration sResetCore{"Engine.Core", ResetCore, true};

} // namespace

void Application::Step() {
    auto& s = S();
    // A Step called from inside a frame, for example by a component's update, does nothing.
    if (s.inFrame) {
        return;
    }
    s.inFrame = true;
    double now = Time::RealtimeSinceStartupAsDouble();
    // Headless frames take the fixed step, so their game time does not depend on the machine's
    // speed. The first frame does too, since -1 means that there is no earlier one to measure
    // from. Otherwise the delta is the real time passed, kept between 0 and MaximumDeltaTime,
    // which also limits the jump after a long pause.
    double delta = Time::FixedStep;
    if (!s.headless && s.lastFrameRealtime >= 0.0) {
        delta = now - s.lastFrameRealtime;
        delta = delta < 0.0 ? 0.0 : (delta > Time::MaximumDeltaTime ? Time::MaximumDeltaTime : delta);
    }
    s.lastFrameRealtime = now;
    Time::BeginFrame(delta);

    FrameHooks::Run(FramePhase::Input);
    FrameHooks::Run(FramePhase::Network);
    World::RunStart();
    World::RunUpdate();
    RoutineScheduler::RunPhase(false);
    MainThread::RunPending();
    FrameHooks::Run(FramePhase::AfterTasks);
    World::RunLateUpdate();
    RoutineScheduler::RunPhase(true);
    FrameHooks::Run(FramePhase::Layout);
    FrameHooks::Run(FramePhase::Render);
    // These come after the last hook: the render phase, with its audio step over raw source
    // pointers, is finished by then.
    World::RunDestroys();
    SceneManager::ProcessPendingLoads();
    World::Compact();

    // Cleared before DoQuit, so quit handlers see IsInFrame() as false.
    s.inFrame = false;
    if (s.quitRequested) {
        DoQuit();
    }
}

// A negative maxFrames means no limit, and 0 returns without a step. After a completed quit a
// further call returns the stored exit code at once.
int Application::Run(int maxFrames) {
    auto& s = S();
    int frames = 0;
    using Clock = std::chrono::steady_clock;
    auto nextFrame = Clock::now();
    while (!s.quitDone && (maxFrames < 0 || frames < maxFrames)) {
        // Waiting passes do not count towards maxFrames. A headless run ignores the pause and goes
        // on stepping.
        if (s.paused && !s.headless) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            continue;
        }
        Step();
        ++frames;
        if (!s.headless) {
            // At 60 frames per second this adds 16666666 ns. The deadline moves on from the
            // previous one, not from now, so small sleep errors do not add up. SetTargetFrameRate
            // turns 0 and negative rates into 60, so the divisor is above 0.
            nextFrame += std::chrono::nanoseconds(1'000'000'000LL / TargetFrameRate());
            auto now = Clock::now();
            if (nextFrame > now) {
                std::this_thread::sleep_until(nextFrame);
            } else {
                nextFrame = now; // late: do not try to catch up
            }
        }
    }
    return s.exitCode;
}

// The first request wins: a second one changes neither the quit nor its exit code. Outside a frame
// the quit handlers run before this returns.
void Application::Quit(int exitCode) {
    auto& s = S();
    if (s.quitRequested) {
        return;
    }
    s.quitRequested = true;
    s.exitCode = exitCode;
    if (!s.inFrame) {
        DoQuit();
    }
}

bool Application::IsQuitRequested() { return S().quitRequested; }
bool Application::isPlaying() { return !S().quitDone; }

// A repeated value is dropped, so components and listeners hear changes only. The flag is set
// first, so IsPaused() already gives the new value in their callbacks.
void Application::Pause(bool paused) {
    auto& s = S();
    if (s.paused == paused) {
        return;
    }
    s.paused = paused;
    ForEachAwakeComponent([paused](Component& c) { c.OnApplicationPause(paused); });
    s.pausing.Invoke(paused);
}

bool Application::IsPaused() { return S().paused; }

void Application::Focus(bool focused) {
    auto& s = S();
    if (s.focused == focused) {
        return;
    }
    s.focused = focused;
    s.focusChanged.Invoke(focused);
}

bool Application::IsFocused() { return S().focused; }

void Application::SetTargetFrameRate(int framesPerSecond) {
    S().targetFrameRate = framesPerSecond > 0 ? framesPerSecond : 60;
}
int Application::TargetFrameRate() { return S().targetFrameRate; }
void Application::SetHeadless(bool headless) { S().headless = headless; }
bool Application::IsHeadless() { return S().headless; }
void Application::SetDebug(bool on) { S().debug = on; }
bool Application::IsDebug() { return S().debug; }
bool Application::IsInFrame() { return S().inFrame; }

Application::ThreadPriority Application::backgroundLoadingPriority() { return S().loadingPriority; }
void Application::SetBackgroundLoadingPriority(ThreadPriority priority) { S().loadingPriority = priority; }

Event<>& Application::quitting() { return S().quitting; }
Event<bool>& Application::pausing() { return S().pausing; }
Event<bool>& Application::focusChanged() { return S().focusChanged; }

} // namespace Engine
