#pragma once
// The frame loop. One thread; each frame runs, in order:
//   FrameHooks Input, Network; Start of new components; Update; routines;
//   task continuations (MainThread); FrameHooks AfterTasks (tweens); LateUpdate;
//   end-of-frame routines; FrameHooks Layout, Render; deferred destroys; scene loads.
//
// Headless, every frame is Time::FixedStep long and Run goes as fast as it can; in a
// window, frames are paced to the target frame rate and last as long as they took.

#include "engine/core/Delegate.h"

namespace Engine {

class Application {
public:
    // One frame.
    static void Step();
    // Frames until Quit (or `maxFrames` frames when it is 0 or more); returns the exit code.
    static int Run(int maxFrames = -1);

    // Ends the loop after the current frame (at once when called between frames):
    // OnApplicationQuit on every component, quitting raised, isPlaying false.
    static void Quit(int exitCode = 0);
    static bool IsQuitRequested();
    static bool isPlaying();

    // Going to the background and back (a minimised window, a test): OnApplicationPause
    // on every component of the active objects, then pausing raised with the new state.
    // Run skips frames while paused.
    static void Pause(bool paused);
    static bool IsPaused();
    // The window gaining or losing the input focus (another window in front): focusChanged
    // raised with the new state. Frames go on either way.
    static void Focus(bool focused);
    static bool IsFocused();

    static void SetTargetFrameRate(int framesPerSecond); // 0 or less: 60
    static int TargetFrameRate();
    static void SetHeadless(bool headless);
    static bool IsHeadless();
    // The game's debug tools (demos, the play-through bot): on only when the player asked
    // for them at start-up, in every build type.
    static void SetDebug(bool on);
    static bool IsDebug();
    static bool IsInFrame();

    // What the scene loads ask for; kept for the loader that honours it.
    enum class ThreadPriority { Low = 0, BelowNormal = 1, Normal = 2, High = 4 };
    static ThreadPriority backgroundLoadingPriority();
    static void SetBackgroundLoadingPriority(ThreadPriority priority);

    static Event<>& quitting();
    static Event<bool>& pausing();
    static Event<bool>& focusChanged();
};

} // namespace Engine
