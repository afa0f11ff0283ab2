#pragma once
// The story debug switches: --story-picks presses the listed options (and confirms a spend)
// and taps every waiting line; --story-name answers the name dialog; --story-log keeps a file
// with the story's text log; --story-dump writes the story's state when the run ends.

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "LaunchOptions.h"
#include "engine/core/Component.h"
#include "engine/core/Subscription.h"

namespace Talvorin {

class StoryDebugDriver : public Engine::Cloneable<StoryDebugDriver> {
public:
    // Makes the driver's object (kept across scene loads) when any of the switches is given.
    static void Install(const LaunchOptions& options);
    // The story's state as the dump writes it.
    static std::string DumpText();

    StoryDebugDriver() = default;
    // A copy takes the switches, not the log subscription.
    StoryDebugDriver(const StoryDebugDriver& other)
        : Cloneable(other), mPicks(other.mPicks), mName(other.mName), mLogFile(other.mLogFile),
          mDumpFile(other.mDumpFile) {}

    void Update() override;
    void OnApplicationQuit() override;

private:
    void WriteLog() const;
    void AnswerNameDialog();
    void ConfirmSpend();

    std::optional<std::vector<int>> mPicks;
    std::size_t mNextPick = 0;
    bool mSpendPending = false;
    std::optional<std::pair<std::string, PronounSet>> mName;
    std::string mLogFile;
    std::string mDumpFile;
    Engine::Subscription mLogAdded;
};

} // namespace Talvorin
