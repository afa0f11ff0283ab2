#pragma once
// The wall clock of a run started at a chosen moment (`--clock`). Every layer and the
// embedded backend read Runtime::Clock, so moving its source moves the whole system.
#include <cstdint>
#include <optional>
#include <string_view>

namespace Talvorin {

class GameClock {
public:
    // "yyyy-MM-ddTHH:mm:ss" in the local zone (TZ), or with a trailing "Z" in UTC: the moment
    // in UTC ticks; none when the text is not exactly one of those or names no real time.
    static std::optional<std::int64_t> ParseStart(std::string_view text);

    // From now on the clock starts at `startUtcTicks`. Headless it moves exactly one frame
    // step (1/60 s) a frame, read when the frame begins; in a window it runs at real speed.
    static void Start(std::int64_t startUtcTicks, bool headless);
    // Back to the system clock.
    static void Stop();
};

} // namespace Talvorin
