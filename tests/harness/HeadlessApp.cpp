/*
 * Puts the process-wide engine state into a known condition around a test and drives its frames by
 * hand. A frame moves the fake clock first and then runs Application::Step, so the step sees the
 * new time. The waiting methods repeat single steps up to a cap, so a condition that stays false
 * ends in a failure value.
 */
#include "tests/harness/HeadlessApp.h"

#include "engine/core/Application.h"
#include "engine/core/ResetRegistry.h"
#include "engine/core/Time.h"
#include "engine/io/Files.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <thread>

namespace Testing {
namespace {

std::string MakeTempFolder() {
    std::error_code ec;
    auto base = std::filesystem::temp_directory_path(ec);
    if (ec) {
        base = "/tmp";
    }
    std::string pattern = (base / "mirelo-test-XXXXXX").string();
    // mkdtemp writes the chosen name over the XXXXXX inside `pattern`, so it needs a writable
    // buffer. Failure gives an empty path.
    if (char* made = mkdtemp(pattern.data())) {
        return made;
    }
    return {};
}

} // namespace

HeadlessApp::HeadlessApp() : HeadlessApp(Options{}) {}

HeadlessApp::HeadlessApp(Options options) : mOptions(options) {
    if (mOptions.captureLogs) {
        mLogs = std::make_unique<LogCapture>();
    }
    Engine::ResetRegistry::ResetAll();
    mClock = std::make_unique<FakeClock>(mOptions.startUtcTicks);
    Engine::Application::SetHeadless(true);
    if (mOptions.tempDataFolder) {
        mDataPath = MakeTempFolder();
        Engine::Files::SetPersistentDataPath(mDataPath);
    }
}

HeadlessApp::~HeadlessApp() {
    // The clock and the log capture are released after the reset, so nothing the reset runs can
    // reach a clock that is already destroyed.
    Engine::ResetRegistry::ResetAll();
    mClock.reset();
    Engine::Time::SetRealtimeSource({});
    if (!mDataPath.empty()) {
        std::error_code ec;
        // The error_code form keeps a failed delete from throwing out of the destructor.
        std::filesystem::remove_all(mDataPath, ec);
    }
    mLogs.reset();
}

void HeadlessApp::StepFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
        // Exactly FixedStep per frame, in whole ticks with the remainder carried.
        std::int64_t total = Runtime::TimeSpan::TicksPerSecond + mFrameTicksRemainder;
        // A second has 10,000,000 ticks: the first frame gets 166,666 with 40 left over, the next
        // two get 166,667 each and leave 0. Sixty frames therefore add up to exactly one second.
        mClock->Advance(Runtime::TimeSpan(total / 60));
        mFrameTicksRemainder = total % 60;
        Engine::Application::Step();
        ++mFramesStepped;
    }
}

bool HeadlessApp::RunUntil(const std::function<bool()>& done, int frameCap) {
    for (int i = 0; i < frameCap; ++i) {
        if (done()) {
            return true;
        }
        StepFrames(1);
    }
    return done();
}

bool HeadlessApp::RunUntilRealtime(const std::function<bool()>& done, int frameCap) {
    // StepUntilRealtime first checks after a step, so `done` is asked here beforehand to avoid
    // running a frame needlessly.
    return done() || StepUntilRealtime([this] { StepFrames(1); }, done, frameCap) >= 0;
}

int HeadlessApp::StepUntilRealtime(const std::function<void()>& step, const std::function<bool()>& done, int frameCap) {
    for (int frame = 1; frame <= frameCap; ++frame) {
        step();
        if (done()) {
            return frame;
        }
        // Lets the other thread run instead of spinning the loop.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return -1;
}

void HeadlessApp::AdvanceWallTime(Runtime::TimeSpan delta) { mClock->Advance(delta); }

void HeadlessApp::Pause() { Engine::Application::Pause(true); }

void HeadlessApp::Resume() { Engine::Application::Pause(false); }

} // namespace Testing
