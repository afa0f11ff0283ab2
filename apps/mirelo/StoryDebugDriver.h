#pragma once
// The story debug switches: --story-picks presses the listed options and taps every waiting
// line; --story-log keeps a file with the story's text log.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Subscription.h"

namespace Talvorin {

class StoryDebugDriver : public Engine::Cloneable<StoryDebugDriver> {
public:
    // Makes the driver's object (kept across scene loads) when either switch is given.
    static void Install(const std::optional<std::vector<int>>& picks, const std::string& logFile);

    StoryDebugDriver() = default;
    // A copy takes the switches, not the log subscription.
    StoryDebugDriver(const StoryDebugDriver& other)
        : Cloneable(other), mPicks(other.mPicks), mLogFile(other.mLogFile) {}

    void Update() override;

private:
    void WriteLog() const;

    std::optional<std::vector<int>> mPicks;
    std::size_t mNextPick = 0;
    std::string mLogFile;
    Engine::Subscription mLogAdded;
};

} // namespace Talvorin
