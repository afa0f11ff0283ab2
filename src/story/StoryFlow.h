#pragma once
// The path of every story chapter: the chapter dialog (downloads, key, version reset), moving
// the slot's current position and loading the chapter, the prologue's own path, tales, and
// the chapter end that records the chapter and leads on.

#include <cstdint>
#include <functional>
#include <string>

#include "core/seams/IStoryFlow.h"
#include "engine/core/Delegate.h"
#include "save/RouteProgress.h"
#include "story/PrologueProgressAction.h"

namespace Talvorin {

class CharacterRouteData;
class SaveFileData;
class TaleData;

class StoryFlow final : public IStoryFlow {
public:
    static constexpr const char* kPrologueAchievementId = "achievement_prologue_completed";
    // Beside "JustCompletedChapter": the slot that set it, so no other slot's book screen reads it.
    static constexpr const char* kJustCompletedChapterSlot = "JustCompletedChapterSlot";

    // The installed flow (the application manager's seam), or a fresh one in bare runs.
    static StoryFlow& Get();

    void ShowChapterDialog(std::int32_t book, std::int32_t chapter, std::function<void()> onCancel, bool isBook,
                           AppView view) override;
    void GotoRouteScene(std::int32_t book, std::int32_t chapter) override;
    void GotoPrologueScene(std::int32_t book, std::int32_t chapter) override;
    void EndChapter() override;

    void UpdateCurrentRouteProgress(std::int32_t book, std::int32_t chapter);
    void UpdateCurrentPrologueProgress(SaveFileData& record, std::int32_t book, std::int32_t chapter, bool clearAll);
    void ShowSideStoryDialog(const TaleData& tale, std::function<void()> onCancel, std::function<void()> onSuccess);
    void EndPrologueChapter();
    void EndRouteChapter();
    bool SetPrologueChapterDone(SaveFileData& record, const CharacterRouteData& route, std::int32_t book,
                                std::int32_t chapter);
    bool SetRouteChapterDone(SaveFileData& record, const CharacterRouteData& route, std::int32_t book,
                             std::int32_t chapter, bool clearCurrent);
    void MarkPrologueCompleted(SaveFileData& record);
    // Unlocks the ending the record leans to once its route has reached the ending point.
    void CheckUprightReverseEndingUnlocks(SaveFileData& record);

    static PrologueProgressAction GetNextPrologueProgressAction(const CharacterRouteData& route, std::int32_t book,
                                                                std::int32_t chapter);
    static RouteProgress GetNextPrologueProgress(PrologueProgressAction action, std::int32_t book,
                                                 std::int32_t chapter);
    static void ResetChapterData(std::int32_t book, std::int32_t chapter);
    static void FirstTimeGiveAchievements();

    // The end credits run, then `onDone`; until the credits screen is installed `onDone` runs at once.
    using CreditsRunner = std::function<void(std::function<void()> onDone)>;
    static void SetCreditsRunner(CreditsRunner runner);
    // Raised when a finished ending starts the end credits.
    static Engine::Event<>& OnCreditsStart();

private:
    void ShowChapterDialog(std::int32_t book, std::int32_t chapter, std::function<void()> onCancel, bool isBook,
                           AppView view, bool afterDownload);
    void ShowSideStoryDialog(const TaleData& tale, std::function<void()> onCancel, std::function<void()> onSuccess,
                             bool afterDownload);
    void ShowToBeContinued();
    static void LoadChapterScene(const std::string& sceneName);
    static void ShowTryAgain(std::function<void()> onCancel);
    static void ReturnToMainMenu();
};

} // namespace Talvorin
