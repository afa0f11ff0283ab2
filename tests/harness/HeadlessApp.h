#pragma once
// The headless application a test runs the engine in: a fake clock (wall clock and the
// frame loop's real time), a temporary persistent-data folder handed to Engine::Files,
// the whole process reset (ResetRegistry::ResetAll) when it starts and when it ends,
// and a log capture.
//
//   Testing::HeadlessApp app;
//   ... build objects ...
//   app.StepFrames(3);
//   EXPECT_TRUE(app.RunUntil([&] { return done; }, 600));
//   EXPECT_TRUE(app.RunUntilRealtime([&] { return request.isDone(); })); // a server thread answers
//
// Each StepFrames frame advances the fake clock by exactly Time::FixedStep, so real-time
// waits progress with frames; AdvanceWallTime jumps the clock without running frames.

#include "runtime/TimeSpan.h"
#include "tests/harness/FakeClock.h"
#include "tests/harness/LogCapture.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Testing {

class HeadlessApp {
public:
    struct Options {
        std::int64_t startUtcTicks = FakeClock::kDefaultStartTicks;
        bool tempDataFolder = true;
        bool captureLogs = true;
    };
    HeadlessApp();
    explicit HeadlessApp(Options options);
    ~HeadlessApp();
    HeadlessApp(const HeadlessApp&) = delete;
    HeadlessApp& operator=(const HeadlessApp&) = delete;

    void StepFrames(int frames = 1);
    // Steps frames until `done` holds (checked before each frame and after the last);
    // false when `frameCap` frames ran without it.
    bool RunUntil(const std::function<bool()>& done, int frameCap = 600);
    // RunUntil for answers that come on other threads (a local HTTP server): about 1 ms of
    // real time passes after each frame. Still capped by frames; nothing is timed.
    bool RunUntilRealtime(const std::function<bool()>& done, int frameCap = 20000);
    // The same wait around any one-frame `step` (tests that run Application::Step without an
    // app): `done` is checked after each frame. The frames it took, or -1 at the cap.
    static int StepUntilRealtime(const std::function<void()>& step, const std::function<bool()>& done, int frameCap);
    void AdvanceWallTime(Runtime::TimeSpan delta);
    void Pause();
    void Resume();

    FakeClock& Clock() { return *mClock; }
    LogCapture& Logs() { return *mLogs; }
    // The temporary persistent-data folder (removed at the end); empty without one.
    const std::string& DataPath() const { return mDataPath; }

private:
    Options mOptions;
    std::unique_ptr<FakeClock> mClock;
    std::unique_ptr<LogCapture> mLogs;
    std::string mDataPath;
    std::int64_t mFrameTicksRemainder = 0;
    int mFramesStepped = 0;
};

} // namespace Testing
