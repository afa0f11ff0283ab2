#pragma once
// Plays story chapters by itself: taps every line, answers every choice (by a scripted list
// of option indices or at random), pays for priced choices and the next chapter's key, presses
// through the chapter-end dialog and starts the next scripted run when one is done. Optionally
// reloads the scene at every checkpoint to exercise the resume. A --debug tool.

#include <cstdint>
#include <optional>
#include <string>

#include "debug/PlayThroughBotOptions.h"
#include "engine/core/Component.h"
#include "engine/core/Subscription.h"
#include "save/RouteProgress.h"

namespace Tessel {
class Block;
class Clickable2D;
class Command;
class Flowchart;
} // namespace Tessel

namespace Talvorin {

class PlayThroughBot : public Engine::Cloneable<PlayThroughBot> {
public:
    static constexpr float kMenuWaitTime = 0.5f;
    static constexpr float kPopupWaitTime = 0.5f;
    static constexpr float kReadingWaitTime = 1.0f;
    static constexpr float kStallTime = 120.0f;
    static constexpr float kQuitDelay = 3.0f;

    enum class Outcome { Running, Completed, Stalled };

    // At the first main menu, starts the route as a player would and plays it; the run ends
    // the game (--bot).
    static void Launch(const PlayThroughBotOptions& options, const std::string& routeName);
    // Makes the bot in the current story scene and plays on from there (the debug menu).
    static PlayThroughBot* StartInCurrentScene(const PlayThroughBotOptions& options);
    static PlayThroughBot* Instance();
    // The frame cap ended the run: the bot's summary, stalled when it had not finished.
    static int ReportAtExit(int exitCode);

    PlayThroughBot() = default;
    PlayThroughBot(const PlayThroughBot& other) : Cloneable(other), mOptions(other.mOptions) {}

    void Update() override;
    void OnDestroy() override;

    Outcome GetOutcome() const { return mOutcome; }
    std::int32_t Chapters() const { return mChapters; }
    std::int32_t Picks() const { return mPicks; }
    bool CreditsRan() const { return mCredits; }

private:
    void StartRoute();
    void BeginInScene();
    void OnBlockStart(Tessel::Block& block);
    void OnCommandExecute(Tessel::Block& block, Tessel::Command& command);
    void PickMenuOption();
    void ChapterEndStep();
    void ClearSceneSteps();
    void StartOver();
    void Finish(Outcome outcome);
    void Activity();
    void PrintSummary() const;
    bool PressStartDialog();
    void RestorePayConfirm();

    PlayThroughBotOptions mOptions;
    std::string mRouteName;
    bool mLaunching = false;      // waiting for the main menu to start the route
    bool mStartRequested = false; // the route's start was asked for; the bot begins in its scene
    bool mActive = false;         // playing in a story scene
    std::string mStartSceneName;
    RouteProgress mStartPosition;
    std::int32_t mSlot = 0;
    std::int32_t mRouteIndex = 0;
    std::int32_t mChoiceIndex = 0;
    std::int32_t mCurrentSceneIndex = 0;
    std::int32_t mBlockCount = 0;
    std::int32_t mChapters = 0;
    std::int32_t mPicks = 0;
    bool mCredits = false;
    bool mMenuFlag = false;
    bool mRestarting = false;
    double mMenuAt = -1;
    double mChapterEndAt = -1;
    double mReadingAt = -1;
    double mNameDialogAt = -1;
    Engine::Ref<Tessel::Clickable2D> mReadingCard;
    // The flowchart whose listed command types are already off.
    Engine::Ref<Tessel::Flowchart> mDisabledIn;
    double mReloadAt = -1;
    std::string mReloadScene;
    double mLastActivity = 0;
    double mQuitAt = -1;
    Outcome mOutcome = Outcome::Running;
    // The player's spend-confirmation setting while a debug-menu run holds it off.
    std::optional<int> mRestorePayConfirm;
    Tessel::Block* mMenuBlock = nullptr;
    Engine::Subscription mBlockStart;
    Engine::Subscription mCommandExecute;
    Engine::Subscription mCreditsStart;
};

} // namespace Talvorin
