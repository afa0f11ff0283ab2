/*
 * Puts a source that begins at a chosen UTC moment behind Runtime::Clock, and parses the text
 * naming that moment. Headless, a frame hook writes gNowTicks and the source reads it; otherwise
 * the source adds the steady clock's elapsed time and needs no hook. Start calls Stop first, so a
 * second start leaves no earlier hook writing the time.
 */
#include "GameClock.h"

#include "runtime/Clock.h"
#include "runtime/DateTime.h"

#include "engine/core/FrameHooks.h"
#include "engine/core/Time.h"

#include <atomic>
#include <chrono>

namespace Talvorin {

namespace {

// Written by the main thread once a frame, read by the backend's threads.
std::atomic<std::int64_t> gNowTicks{0};
int gFrameHook = 0;

// Does no bounds check: the caller must make sure that at + digits lies within the text. Signs and
// spaces fail, and after a failure `out` may hold the digits read so far.
bool ReadNumber(std::string_view text, std::size_t at, std::size_t digits, int& out) {
    out = 0;
    for (std::size_t i = at; i < at + digits; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return false;
        out = out * 10 + (text[i] - '0');
    }
    return true;
}

} // namespace

std::optional<std::int64_t> GameClock::ParseStart(std::string_view text) {
    const bool utc = text.size() == 20 && text.back() == 'Z';
    // Checked before any indexing, since the fixed positions below need at least 19 characters.
    if (text.size() != 19 && !utc)
        return std::nullopt;
    if (text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' || text[16] != ':')
        return std::nullopt;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!ReadNumber(text, 0, 4, year) || !ReadNumber(text, 5, 2, month) || !ReadNumber(text, 8, 2, day) ||
        !ReadNumber(text, 11, 2, hour) || !ReadNumber(text, 14, 2, minute) || !ReadNumber(text, 17, 2, second))
        return std::nullopt;
    auto moment = Runtime::DateTime::TryCreate(year, month, day, hour, minute, second, 0,
                                               utc ? Runtime::DateTimeKind::Utc : Runtime::DateTimeKind::Local);
    if (!moment)
        return std::nullopt;
    return moment->ToUniversalTime().Ticks();
}

void GameClock::Start(std::int64_t startUtcTicks, bool headless) {
    Stop();
    // Set before the source is installed, so a read ahead of the first frame already gets the
    // start.
    gNowTicks = startUtcTicks;
    if (headless) {
        // Frame n (counted from 1) reads the start plus n - 1 steps: the first frame sees the
        // moment asked for.
        gFrameHook = Engine::FrameHooks::Add(
            Engine::FramePhase::Input,
            [startUtcTicks] {
                const std::int64_t frames = Engine::Time::FrameCount() - 1;
                // Computed from the frame count, not added up, so rounding does not build up:
                // frame 61 is exactly one second after the start.
                gNowTicks = startUtcTicks + frames * Runtime::Clock::kTicksPerSecond / 60;
            },
            -1000);
        Runtime::Clock::SetSource([] { return gNowTicks.load(); });
        return;
    }
    const auto origin = std::chrono::steady_clock::now();
    Runtime::Clock::SetSource([startUtcTicks, origin] {
        const auto elapsed = std::chrono::steady_clock::now() - origin;
        // A tick is 100 ns: 1.5 s is 1,500,000,000 ns, or 15,000,000 ticks.
        return startUtcTicks + std::chrono::duration_cast<std::chrono::nanoseconds>(elapsed).count() / 100;
    });
}

void GameClock::Stop() {
    if (gFrameHook) {
        Engine::FrameHooks::Remove(gFrameHook);
        gFrameHook = 0;
    }
    Runtime::Clock::ResetSource();
}

} // namespace Talvorin
