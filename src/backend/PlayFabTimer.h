#pragma once
// Delayed calls on real time that stand still while all tweens are paused: the timeouts of
// backend attempts. They advance in the frame's tween phase by the real time that passed.

#include <cstddef>
#include <functional>
#include <memory>

namespace Talvorin {

class PlayFabTimer {
public:
    // Runs action once `seconds` of unpaused real time have passed, unless killed first.
    static std::shared_ptr<PlayFabTimer> DelayedCall(double seconds, std::function<void()> action);

    static void PauseAll();
    static void PlayAll();
    static bool IsPaused();
    static std::size_t ActiveCount();

    // Drops the timer without running its action.
    void Kill();
    bool IsActive() const { return mActive; }

    // Moves every timer on by the real time since the last tick (the tween phase calls it).
    static void Tick();

    explicit PlayFabTimer(double seconds, std::function<void()> action);

private:
    double mRemaining;
    double mLastSeen;
    std::function<void()> mAction;
    bool mActive = true;
};

} // namespace Talvorin
