/*
 * Keeps one shared list of delayed calls and counts them down by real time in a frame hook. The
 * first DelayedCall installs the hook, and the registered reset removes it along with the timers.
 * Pausing stops the countdown for the whole list, and resuming restarts it from the current time.
 */
#include "backend/PlayFabTimer.h"

#include "engine/core/FrameHooks.h"
#include "engine/core/ResetRegistry.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <vector>

namespace Talvorin {

namespace {

struct TimerState {
    std::vector<std::shared_ptr<PlayFabTimer>> timers;
    bool paused = false;
    int hookId = -1;
};

TimerState& State()
{
    static TimerState state;
    return state;
}

const Engine::ResetRegistration kReset{"Talvorin.PlayFabTimer", [] {
    auto& state = State();
    if (state.hookId >= 0)
        Engine::FrameHooks::Remove(state.hookId);
    state = TimerState{};
}};

} // namespace

PlayFabTimer::PlayFabTimer(double seconds, std::function<void()> action)
    : mRemaining(seconds), mLastSeen(Engine::Time::RealtimeSinceStartupAsDouble()), mAction(std::move(action))
{
}

std::shared_ptr<PlayFabTimer> PlayFabTimer::DelayedCall(double seconds, std::function<void()> action)
{
    auto& state = State();
    if (state.hookId < 0)
        state.hookId = Engine::FrameHooks::Add(Engine::FramePhase::AfterTasks, [] { PlayFabTimer::Tick(); });
    auto timer = std::make_shared<PlayFabTimer>(seconds, std::move(action));
    state.timers.push_back(timer);
    return timer;
}

void PlayFabTimer::PauseAll()
{
    Tick();  // time up to the pause still counts
    State().paused = true;
}

void PlayFabTimer::PlayAll()
{
    auto& state = State();
    // Without this check a call while running would move mLastSeen forward and lose the time since
    // the last tick.
    if (!state.paused)
        return;
    auto now = Engine::Time::RealtimeSinceStartupAsDouble();
    // A 10 s timer paused after 4 s has 6 s left, however long the pause lasts. A timer created
    // during the pause starts with its full time.
    for (auto& timer : state.timers)
        timer->mLastSeen = now;  // the paused stretch does not count
    state.paused = false;
}

bool PlayFabTimer::IsPaused()
{
    return State().paused;
}

std::size_t PlayFabTimer::ActiveCount()
{
    return State().timers.size();
}

void PlayFabTimer::Kill()
{
    // The fields are cleared before the erase, because the list may hold the last reference to
    // this timer. A second Kill finds nothing to remove.
    mActive = false;
    mAction = nullptr;
    auto& timers = State().timers;
    timers.erase(std::remove_if(timers.begin(), timers.end(), [this](const auto& t) { return t.get() == this; }),
                 timers.end());
}

void PlayFabTimer::Tick()
{
    auto& state = State();
    if (state.paused)
        return;
    auto now = Engine::Time::RealtimeSinceStartupAsDouble();
    // Due timers are collected first, since their actions may add or kill timers and so change the
    // list being walked. They run in creation order.
    std::vector<std::shared_ptr<PlayFabTimer>> due;
    for (auto& timer : state.timers) {
        timer->mRemaining -= now - timer->mLastSeen;
        timer->mLastSeen = now;
        if (timer->mRemaining <= 0)
            due.push_back(timer);
    }
    for (auto& timer : due) {
        if (!timer->mActive)
            continue;  // killed by an earlier action of this tick
        // Kill clears mAction, so the action is moved out first. It then runs with its timer
        // already inactive and off the list.
        auto action = std::move(timer->mAction);
        timer->Kill();
        if (action)
            action();
    }
}

} // namespace Talvorin
