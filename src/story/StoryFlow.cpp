/*
 * Takes a player through story chapters: it checks that a chapter's bundle is present, asks before
 * starting, moves the slot's current position, loads the scene, and at the chapter's end records
 * it and picks what follows. Failed lookups of a chapter mostly end in a log line and the main
 * menu, failed downloads in a notice that runs the caller's cancel action. The flow object holds
 * no data of its own; the position lives in the slot's save record, and the credits runner and
 * event live in one file-level block. The position must be updated before the scene loads, because
 * the chapter end reads it back to learn which chapter was played.
 */
#include "story/StoryFlow.h"

#include "core/analytics/AnalyticsSystem.h"
#include "core/app/ApplicationManager.h"
#include "core/app/PlayerPrefConst.h"
#include "core/localization/LocalizationManager.h"
#include "engine/core/ResetRegistry.h"
#include "engine/core/SceneManager.h"
#include "engine/io/PlayerPrefs.h"
#include "foundation/Logger.h"
#include "runtime/Format.h"
#include "save/SaveServices.h"
#include "story/BookConsts.h"
#include "story/BookDataExtensions.h"
#include "story/BookUtils.h"
#include "story/EndRouteChapterEvent.h"
#include "story/NewPublished.h"
#include "story/RomanNumeral.h"
#include "story/RouteInfoFactory.h"
#include "story/StartRouteChapterEvent.h"
#include "story/StoryCatalogue.h"
#include "story/StoryManagers.h"
#include "story/StoryNeighbours.h"
#include "ui/GameOverlay.h"
#include "ui/ModalBuilder.h"
#include "ui/PurchaseFlow.h"
#include "ui/UIHost.h"

namespace Talvorin {

namespace {

// State shared by the static members of the flow, kept together so that one assignment can reset
// it.
struct Statics {
    StoryFlow::CreditsRunner credits;
    Engine::Event<> creditsStart;
};

// A function-local static is built on first call, so it is usable from other static initialisers
// whatever order they run in.
Statics& S() {
    static Statics statics;
    return statics;
}

// A reset replaces the whole block, which drops the credits runner and the subscribers of the
// credits event. Both have to be installed again afterwards.
const Engine::ResetRegistration kReset{"Talvorin.StoryFlow", [] { S() = Statics(); }};

// Without a localization manager the key itself comes back behind a "::" prefix, for example
// "::story.book", so a dialog still gets visible text.
std::string Text(const std::string& key, DataBase db = DataBase::Common) {
    auto* loc = LocalizationManager::Instance();
    return loc ? loc->GetText(key, db) : "::" + key;
}

// The save slot number doubles as the character value, so a slot can be cast straight to a route's
// character. Without a story manager the number is 0.
Characters CurrentCharacter() {
    auto* story = StoryManagers::Story();
    return static_cast<Characters>(story ? story->CurrSaveSlot() : 0);
}

// The result may be null, and callers fetch it afresh inside callbacks instead of holding the
// pointer while a dialog or download is open.
SaveFileData* CurrentRecord() {
    auto* story = StoryManagers::Story();
    return story ? story->GetCurrSlotSaveData() : nullptr;
}

void RecordChapterStart(Characters character, std::int32_t book, std::int32_t chapter) {
    StartRouteChapterEvent event(*RouteInfoFactory::Create(character, book, chapter));
    AnalyticsSystem::RecordEvent(event);
}

void RecordChapterEnd(Characters character, std::int32_t book, std::int32_t chapter) {
    EndRouteChapterEvent event(*RouteInfoFactory::Create(character, book, chapter));
    AnalyticsSystem::RecordEvent(event);
}

// With no application manager this answers true, so the callers then take the path that shows the
// overlay.
bool IsNonStoryScene() {
    auto* app = ApplicationManager::Instance();
    return !app || app->IsSceneType(SceneType::NonStory);
}

void ShowOverlay() {
    if (auto* overlay = UIHost::GameOverlayUI())
        overlay->Show();
}

// The stored current position, checked against the route: none when it names no chapter of it.
const ChapterData* CurrentChapter(const SaveFileData& record, const CharacterRouteData& route, RouteProgress& at) {
    // The position is written to the out parameter before it is checked, so callers can still put
    // it in their log message when the result is null.
    at = record.GetCurrentProgress();
    return at.HasProgress() ? route.GetChapterDataSafe(at.bookIndex, at.chapterIndex) : nullptr;
}

} // namespace

StoryFlow& StoryFlow::Get() {
    // The installed flow may be another implementation of the interface. The cast then gives null
    // and the shared local instance below is used; as the class has no data members, both
    // instances work on the same state.
    if (auto* flow = dynamic_cast<StoryFlow*>(&ApplicationManager::StoryFlow().Get()))
        return *flow;
    static StoryFlow bare;
    return bare;
}

void StoryFlow::SetCreditsRunner(CreditsRunner runner) { S().credits = std::move(runner); }

Engine::Event<>& StoryFlow::OnCreditsStart() { return S().creditsStart; }

void StoryFlow::ShowChapterDialog(std::int32_t book, std::int32_t chapter, std::function<void()> onCancel, bool isBook,
                                  AppView view) {
    // A call from outside starts with the download flag off, which allows one download before the
    // dialog gives up.
    ShowChapterDialog(book, chapter, std::move(onCancel), isBook, view, false);
}

void StoryFlow::ShowChapterDialog(std::int32_t book, std::int32_t chapter, std::function<void()> onCancel, bool isBook,
                                  AppView view, bool afterDownload) {
    // The bundle check has three outcomes: no result means the content does not know the bundle,
    // an empty list means it is complete, and a filled list names what must be downloaded first.
    // The chapter and save record are looked up only after this, so a call resumed by a download
    // works with fresh pointers.
    const std::string bundle = BookConsts::GetBookScenesBundle(book);
    auto missing = StoryNeighbours::Bundles()->Missing(bundle);
    if (!missing) {
        Logger::LogError("The content lists no bundle " + bundle);
        ShowTryAgain(std::move(onCancel));
        return;
    }
    if (!missing->empty()) {
        // A download that succeeded but still leaves entries missing would only loop.
        if (afterDownload) {
            Logger::LogError("Bundle " + bundle + " is still incomplete after its download");
            ShowTryAgain(std::move(onCancel));
            return;
        }
        // On success the method calls itself with the flag set. If the list is still not empty
        // then, the branch above ends the attempt; a failed download goes to the notice, which
        // runs the cancel action.
        StoryNeighbours::Bundles()->Download(
            std::move(*missing),
            [this, book, chapter, onCancel, isBook, view] {
                ShowChapterDialog(book, chapter, onCancel, isBook, view, true);
            },
            [onCancel] { ShowTryAgain(onCancel); });
        return;
    }

    const Characters character = CurrentCharacter();
    SaveFileData* record = CurrentRecord();
    const CharacterRouteData* route = StoryCatalogue::Routes().Route(character);
    const ChapterData* chapterData = route ? route->GetChapterDataSafe(book, chapter) : nullptr;
    if (!record || !chapterData) {
        Logger::LogError(
            Runtime::Format("No chapter ({0}, {1}) in route {2}", book, chapter, Runtime::EnumToString(character)));
        ReturnToMainMenu();
        return;
    }
    auto* app = StoryManagers::App();
    const bool owned = app && app->IsBookOwned(character, book);
    // In progress means the stored position is exactly this book and chapter. It makes the chapter
    // free, labels the button "app.continue" and keeps the chapter's saved data when it starts.
    const bool inProgress = record->GetCurrentProgress() == RouteProgress(book, chapter);

    // A chapter in progress whose content has since moved on cannot simply be continued. With a
    // record at version 2 and a chapter at version 3, the player is told first, and the position
    // is cleared and set anew.
    if (inProgress && record->version < chapterData->version) {
        const std::int32_t version = chapterData->version;
        // The version is captured as a number and the record is fetched again when the modal
        // closes, so no pointer has to outlive it. The reopened dialog finds equal versions and
        // the same position, so it passes this check and goes on as a continued chapter.
        ModalBuilder()
            .Description("app.chapter.reset")
            .GreenButton0(ButtonType::Default, "app.ok")
            .ModalCallback([this, book, chapter, onCancel, isBook, view, version](ModalButton) {
                if (SaveFileData* again = CurrentRecord()) {
                    again->ClearCurrentProgress();
                    again->SetCurrentProgress(book, chapter);
                    again->version = version;
                }
                ShowChapterDialog(book, chapter, onCancel, isBook, view, false);
            });
        return;
    }
    // From here on the record carries this chapter's version, which is what the comparison above
    // uses the next time the dialog opens.
    record->version = chapterData->version;

    const bool freeKeys = SaveServices::SpecialEvents()->IsEventActive(SpecialEventTypes::InfiniteKeys);
    // Any one of three reasons makes the start free: the chapter is already in progress, its book
    // is owned, or the key event is active.
    const bool free = inProgress || owned || freeKeys;
    // Only a start that costs a key brings a stowed header back; a free one leaves the header as
    // it is.
    if (!free) {
        if (auto* overlay = UIHost::GameOverlayUI(); overlay && overlay->IsHeaderStowed())
            overlay->ToggleHeader(true, false);
    }
    // The key icon also appears when the key event makes a new chapter free. A new chapter during
    // the event is free and shows the key, while one in progress gets the default look whether or
    // not the event runs.
    const ButtonType decoration = !free || (!inProgress && freeKeys) ? ButtonType::KeyIcon : ButtonType::Default;
    const std::string chapterLine = Runtime::Format(Text("story.chapter"), chapter + 1);
    const std::string chapterTitle = Text(chapterData->title, DataBase::Titles);

    ModalBuilder dialog;
    if (isBook) {
        // The number shown is the mapped book index plus 6, so a mapped index of 0 would read VI.
        // Chapter numbers are shifted by one instead, because their index starts at 0.
        const std::string roman = RomanNumeral::ToRoman(BookConsts::MapBookIndexForDisplay(book) + 6);
        dialog.TitleUnlocalized(Runtime::Format(Text("story.book"), roman))
            .SubtitleUnlocalized(chapterLine + "\n" + chapterTitle)
            .RedButton0("app.tbcbtn1");
    } else {
        dialog.TitleUnlocalized(chapterLine).SubtitleUnlocalized(chapterTitle).RedButton0("app.cancel");
    }
    dialog.GreenButton0(decoration, inProgress ? "app.continue" : "app.start")
        .ModalCallback([this, book, chapter, onCancel, view, character, free, inProgress](ModalButton button) {
            // Any result other than the green button counts as cancelling, and the cancel action
            // may be empty.
            if (button != ModalButton::GreenButton0) {
                if (onCancel)
                    onCancel();
                return;
            }
            // A new start is recorded and its old chapter data wiped before the scene loads; a
            // continued chapter skips both, so its saved choices survive. The same function serves
            // the free start and the purchase below, which keeps the two paths alike.
            auto start = [this, book, chapter, character, inProgress] {
                if (!inProgress) {
                    RecordChapterStart(character, book, chapter);
                    ResetChapterData(book, chapter);
                }
                GotoRouteScene(book, chapter);
            };
            if (free) {
                start();
                return;
            }
            // The purchase flow receives the start function as its callback and a price of one
            // key; nothing is started directly on this path.
            PurchaseFlow::Start(IAPItemType::Keys, 1, start, view, "",
                                BookDataExtensions::GetChapterString(character, book, chapter), ItemType::Chapter);
        });
}

void StoryFlow::GotoRouteScene(std::int32_t book, std::int32_t chapter) {
    SaveFileData* record = CurrentRecord();
    // Without a record there is no position to move, so this only logs and stays put, whereas an
    // unknown chapter leads back to the main menu.
    if (!record) {
        Logger::LogError("Can't get save slot data for " + std::to_string(static_cast<int>(CurrentCharacter())));
        return;
    }
    const CharacterRouteData* route = StoryCatalogue::Routes().Route(CurrentCharacter());
    const ChapterData* chapterData = route ? route->GetChapterDataSafe(book, chapter) : nullptr;
    if (!chapterData) {
        Logger::LogError(Runtime::Format("No chapter ({0}, {1}) to start", book, chapter));
        ReturnToMainMenu();
        return;
    }
    // The position is stored before the scene loads, so the chapter end finds the chapter that was
    // really started.
    UpdateCurrentRouteProgress(book, chapter);
    if (IsNonStoryScene())
        ShowOverlay();
    if (NewPublished::ShowNewRouteTag(CurrentCharacter()))
        NewPublished::SetNewRouteBookSeen(CurrentCharacter(), true);
    LoadChapterScene(chapterData->scene.Name());
}

void StoryFlow::UpdateCurrentRouteProgress(std::int32_t book, std::int32_t chapter) {
    SaveFileData* record = CurrentRecord();
    // Re-entering the chapter already in progress changes nothing, which keeps its current
    // progress and avoids a needless save.
    if (!record || record->GetCurrentProgress() == RouteProgress(book, chapter))
        return;
    // The just-completed mark belongs to the chapter before this move, so both of its keys go
    // together. Left behind, they would still announce that chapter after the player has begun
    // another.
    Engine::PlayerPrefs::DeleteKey(PlayerPrefConst::PREF_JUST_COMPLETED_CHAPTER);
    Engine::PlayerPrefs::DeleteKey(kJustCompletedChapterSlot);
    record->ClearCurrentProgress();
    record->SetCurrentProgress(book, chapter);
    SaveServices::RequestSaveStoryData(true);
}

void StoryFlow::GotoPrologueScene(std::int32_t book, std::int32_t chapter) {
    SaveFileData* record = CurrentRecord();
    if (!record)
        return;
    // The prologue's chapters come from the route stored under the None character, whichever slot
    // is current, while the position is written to the current slot's record.
    const CharacterRouteData* route = StoryCatalogue::Routes().Route(Characters::None);
    const ChapterData* chapterData = route ? route->GetChapterDataSafe(book, chapter) : nullptr;
    if (!chapterData) {
        Logger::LogError(Runtime::Format("No prologue chapter ({0}, {1})", book, chapter));
        ReturnToMainMenu();
        return;
    }
    UpdateCurrentPrologueProgress(*record, book, chapter, false);
    const std::string target = chapterData->scene.Name();
    const std::string& active = Engine::SceneManager::ActiveSceneName();
    // The temporary data is cleared only when moving from one prologue scene to a different one.
    // Reloading the same scene, or coming from a scene outside the prologue, keeps it.
    if (active != target && StoryCatalogue::Routes().ContainsPrologueScene(active))
        record->ClearCurrentTesselData();
    if (IsNonStoryScene())
        ShowOverlay();
    LoadChapterScene(target);
}

void StoryFlow::UpdateCurrentPrologueProgress(SaveFileData& record, std::int32_t book, std::int32_t chapter,
                                              bool clearAll) {
    // The version is set before the early return, so a continued prologue chapter takes the
    // prologue's highest version too.
    record.version = StoryCatalogue::Routes().GetPrologueHighestVersion();
    if (record.GetCurrentProgress() == RouteProgress(book, chapter))
        return;
    // Only a move to another position gets this far: the start is recorded, that chapter's old
    // data is reset and a save is requested. Continuing the same chapter therefore neither counts
    // as a new start nor loses data.
    RecordChapterStart(Characters::None, book, chapter);
    record.GetChapterSaveData(book, chapter).Reset();
    if (clearAll)
        record.ClearCurrentTesselData();
    record.SetCurrentProgress(book, chapter);
    SaveServices::RequestSaveStoryData(true);
}

void StoryFlow::ShowSideStoryDialog(const TaleData& tale, std::function<void()> onCancel,
                                    std::function<void()> onSuccess) {
    ShowSideStoryDialog(tale, std::move(onCancel), std::move(onSuccess), false);
}

void StoryFlow::ShowSideStoryDialog(const TaleData& tale, std::function<void()> onCancel,
                                    std::function<void()> onSuccess, bool afterDownload) {
    const std::string bundle = tale.BundleName();
    auto missing = StoryNeighbours::Bundles()->Missing(bundle);
    // An unknown bundle and one still incomplete after its download end the same way, so the
    // download below is tried at most once per call from outside.
    if (!missing || (!missing->empty() && afterDownload)) {
        Logger::LogError("The tale's bundle " + bundle + " is not available");
        ShowTryAgain(std::move(onCancel));
        return;
    }
    if (!missing->empty()) {
        // The tale arrives by reference, which the download callback must not rely on later. It
        // keeps the scene name and looks the tale up again.
        const std::string scene = tale.scene.Name();
        StoryNeighbours::Bundles()->Download(
            std::move(*missing),
            [this, scene, onCancel, onSuccess] {
                if (const TaleData* again = StoryCatalogue::Routes().GetTaleDataFromSceneName(scene))
                    ShowSideStoryDialog(*again, onCancel, onSuccess, true);
            },
            [onCancel] { ShowTryAgain(onCancel); });
        return;
    }
    // The success action runs before the tale is marked as read and before the scene load is asked
    // for, so it still sees the state from before both.
    if (onSuccess)
        onSuccess();
    if (auto* app = StoryManagers::App())
        app->TaleMarkAsRead(tale.scene.Name());
    SaveServices::RequestSaveAppData(false);
    LoadChapterScene(tale.scene.Name());
}

void StoryFlow::EndChapter() {
    if (CurrentCharacter() == Characters::None)
        EndPrologueChapter();
    else
        EndRouteChapter();
}

void StoryFlow::EndPrologueChapter() {
    SaveFileData* record = CurrentRecord();
    const CharacterRouteData* route = StoryCatalogue::Routes().Route(Characters::None);
    if (!record || !route)
        return;
    RouteProgress at;
    if (!CurrentChapter(*record, *route, at)) {
        Logger::LogError("The prologue's chapter end has no chapter in progress: " + at.ToString());
        ReturnToMainMenu();
        return;
    }
    // The finished chapter is recorded before the next one is entered, because entering it
    // overwrites the current position.
    SetPrologueChapterDone(*record, *route, at.bookIndex, at.chapterIndex);
    // In a book whose last chapter index is 2, finishing (0, 1) leads to (0, 2), and finishing (0,
    // 2) leads to (1, 0) if another book follows. The next chapter opens without a dialog; only
    // the end of the last book falls through to the completion modal.
    const auto action = GetNextPrologueProgressAction(*route, at.bookIndex, at.chapterIndex);
    if (action != PrologueProgressAction::None) {
        const RouteProgress next = GetNextPrologueProgress(action, at.bookIndex, at.chapterIndex);
        GotoPrologueScene(next.bookIndex, next.chapterIndex);
        return;
    }
    MarkPrologueCompleted(*record);
    ModalBuilder()
        .Title("app.routeselection")
        .Description("app.routeselectdesc")
        .GreenButton0(ButtonType::Default, "app.imready")
        .FadeIn(1.0f)
        .ModalCallback([](ModalButton) { ReturnToMainMenu(); });
}

void StoryFlow::EndRouteChapter() {
    SaveFileData* record = CurrentRecord();
    const Characters character = CurrentCharacter();
    const CharacterRouteData* route = StoryCatalogue::Routes().Route(character);
    if (!record || !route)
        return;
    RouteProgress at;
    if (!CurrentChapter(*record, *route, at)) {
        Logger::LogError("The chapter end has no chapter of route " + std::string(Runtime::EnumToString(character)) +
                         " in progress: " + at.ToString());
        ReturnToMainMenu();
        return;
    }
    // The indices are taken from the local copy, as the next call clears the record's position.
    // They were checked against the route above, which is what allows the unchecked book access
    // further down.
    const std::int32_t b = at.bookIndex;
    const std::int32_t c = at.chapterIndex;
    SetRouteChapterDone(*record, *route, b, c, true);
    auto toMainMenu = [] { ReturnToMainMenu(); };

    // Within a book the next chapter is offered and the finished book is stored with its slot.
    // Starting that chapter removes both keys again through UpdateCurrentRouteProgress; cancelling
    // leaves them set for the main menu.
    if (c < route->books[std::size_t(b)].LastChapterIndex()) {
        ShowChapterDialog(b, c + 1, toMainMenu, false, AppView::Story);
        Engine::PlayerPrefs::SetInt(PlayerPrefConst::PREF_JUST_COMPLETED_CHAPTER, b);
        Engine::PlayerPrefs::SetInt(kJustCompletedChapterSlot, static_cast<int>(character));
        return;
    }
    const bool finales = route->HasURContent();
    // Up to book 12, and at any book when the route has no finales, the books simply follow one
    // another. With 14 books and no finales, the end of book 5 offers book 6, and the end of book
    // 13 shows the to-be-continued modal.
    if (b < 13 || !finales) {
        if (b >= std::int32_t(route->books.size()) - 1)
            ShowToBeContinued();
        else
            ShowChapterDialog(b + 1, 0, toMainMenu, true, AppView::Story);
        return;
    }
    // Book 13 is the fork: the record's leaning picks the upright or the reversed branch, and its
    // first book is offered next.
    if (b == 13) {
        const auto leaning = BookUtils::GetUprightOrReversed(record);
        ShowChapterDialog(route->GetFirstBookIndexWithUprightReverseType(leaning), 0, toMainMenu, true, AppView::Story);
        return;
    }
    // Past the fork, only books of the same ending type follow. Getting the same index back means
    // the branch has no further book, so the ending itself is checked.
    const MenuChoiceType ending = route->books[std::size_t(b)].EndingType();
    const std::int32_t next = route->GetNextBookWithUprightReverseType(ending, b);
    if (next != b) {
        ShowChapterDialog(next, 0, toMainMenu, true, AppView::Story);
        return;
    }
    if (BookUtils::CompletedBook21Ending(*record, ending)) {
        // Subscribers hear of the credits before the runner starts them. With no runner installed
        // the main menu opens at once, so the chapter end still leads somewhere.
        S().creditsStart.Invoke();
        if (S().credits)
            S().credits(toMainMenu);
        else
            toMainMenu();
        return;
    }
    ShowToBeContinued();
}

bool StoryFlow::SetPrologueChapterDone(SaveFileData& record, const CharacterRouteData& route, std::int32_t book,
                                       std::int32_t chapter) {
    // The result tells whether the highest position rose. A replay of an earlier chapter gives
    // false and requests no segment update, but its end is still recorded and its achievement
    // reported.
    const bool rose = record.SetHighestProgressIfHigher(book, chapter);
    SaveServices::RequestSaveStoryData(true);
    RecordChapterEnd(Characters::None, book, chapter);
    if (rose)
        StoryNeighbours::Account()->RequestSegmentUpdate();
    if (const ChapterData* data = route.GetChapterDataSafe(book, chapter); data && !data->achievementId.empty())
        StoryNeighbours::Achievements()->AchievementEarned(data->achievementId);
    return rose;
}

bool StoryFlow::SetRouteChapterDone(SaveFileData& record, const CharacterRouteData& route, std::int32_t book,
                                    std::int32_t chapter, bool clearCurrent) {
    const bool rose = record.SetHighestProgressIfHigher(book, chapter);
    // Finale books start at index 14, right after the fork at 13, and have a highest position of
    // their own beside the general one.
    if (book >= 14)
        record.SetHighestFinaleProgressIfHigher(book, chapter, route);
    if (clearCurrent)
        record.ClearCurrentProgress();
    // The unlock check comes after the highest positions are raised, so it counts the chapter just
    // finished.
    CheckUprightReverseEndingUnlocks(record);
    SaveServices::RequestSaveStoryData(true);
    auto* story = StoryManagers::Story();
    // The slot is derived from the record passed in, which need not be the current one; the
    // current character is used only without a story manager.
    const std::int32_t slot = story ? story->GetIndexFromSaveData(&record) : static_cast<int>(CurrentCharacter());
    RecordChapterEnd(static_cast<Characters>(slot), book, chapter);
    if (rose)
        StoryNeighbours::Account()->RequestSegmentUpdate();
    if (const ChapterData* data = route.GetChapterDataSafe(book, chapter); data && !data->achievementId.empty())
        StoryNeighbours::Achievements()->AchievementEarned(data->achievementId);
    return rose;
}

void StoryFlow::CheckUprightReverseEndingUnlocks(SaveFileData& record) {
    auto* story = StoryManagers::Story();
    const std::int32_t slot = story ? story->GetIndexFromSaveData(&record) : -1;
    const CharacterRouteData* route = StoryCatalogue::Routes().Route(static_cast<Characters>(slot));
    if (!route)
        return;
    const MenuChoiceType unlocked = BookUtils::CheckUprightReverseEndingUnlocks(record, *route);
    if (unlocked == MenuChoiceType::None)
        return;
    // The key tells which ending was unlocked and its value is the slot it belongs to.
    Engine::PlayerPrefs::SetInt(unlocked == MenuChoiceType::Reversed ? PlayerPrefConst::PREF_JUST_UNLOCKED_REVERSE
                                                                     : PlayerPrefConst::PREF_JUST_UNLOCKED_UPRIGHT,
                                slot);
    SaveServices::RequestSaveStoryData(true);
}

void StoryFlow::MarkPrologueCompleted(SaveFileData& record) {
    auto* app = StoryManagers::App();
    if (!app)
        return;
    const PrologueState state = app->PrologueState();
    // A prologue already marked as done returns here, so the play count and the achievement are
    // not touched twice.
    if (state == PrologueState::Finished || state == PrologueState::TransitionPlayed)
        return;
    // The count is read before it is raised. At 0 the state becomes Finished and the count 1; at 1
    // or more the state becomes TransitionPlayed. Raising the count first would make the first
    // completion look like a repeat.
    app->SetPrologueState(app->ProloguePlayCount() >= 1 ? PrologueState::TransitionPlayed : PrologueState::Finished);
    app->SetProloguePlayCount(app->ProloguePlayCount() + 1);
    record.ClearCurrentProgress();
    StoryNeighbours::Achievements()->AchievementEarned(kPrologueAchievementId);
    SaveServices::RequestSaveAppData(false);
}

PrologueProgressAction StoryFlow::GetNextPrologueProgressAction(const CharacterRouteData& route, std::int32_t book,
                                                                std::int32_t chapter) {
    const BookData* data = route.GetBookDataSafe(book);
    // An unknown book fails this test and falls to the book check below.
    if (data && chapter < data->LastChapterIndex())
        return PrologueProgressAction::NextChapter;
    // The size is made signed before 1 is taken off, so an empty route compares with -1 and yields
    // None instead of wrapping to a huge number.
    if (book < std::int32_t(route.books.size()) - 1)
        return PrologueProgressAction::NextBook;
    return PrologueProgressAction::None;
}

RouteProgress StoryFlow::GetNextPrologueProgress(PrologueProgressAction action, std::int32_t book,
                                                 std::int32_t chapter) {
    switch (action) {
    case PrologueProgressAction::NextBook: return {book + 1, 0};
    case PrologueProgressAction::NextChapter: return {book, chapter + 1};
    // None gives the position back unchanged.
    default: return {book, chapter};
    }
}

void StoryFlow::ResetChapterData(std::int32_t book, std::int32_t chapter) {
    if (SaveFileData* record = CurrentRecord())
        record->GetChapterSaveData(book, chapter).Reset();
}

// Grants achievements that existing saves already show as earned: the prologue's from its play
// count, and each route's first from a position beyond its opening chapter.
void StoryFlow::FirstTimeGiveAchievements() {
    auto* app = StoryManagers::App();
    auto* story = StoryManagers::Story();
    if (app && app->ProloguePlayCount() > 0)
        StoryNeighbours::Achievements()->AchievementEarned(kPrologueAchievementId);
    if (!story)
        return;
    for (std::int32_t slot = 1; slot <= 6; ++slot) {
        const SaveFileData* record = story->GetSaveData(slot);
        const CharacterRouteData* route = StoryCatalogue::Routes().Route(static_cast<Characters>(slot));
        if (!record || !route)
            continue;
        const RouteProgress current = record->GetCurrentProgress();
        // A position of (0, 0) does not count, since the first chapter may still be in play; (0,
        // 1) and (1, 0) both show it is behind the player.
        if (current.bookIndex > 0 || current.chapterIndex >= 1) {
            if (const ChapterData* first = route->GetChapterDataSafe(0, 0); first && !first->achievementId.empty())
                StoryNeighbours::Achievements()->AchievementEarned(first->achievementId);
        }
    }
}

void StoryFlow::ShowToBeContinued() {
    ModalBuilder()
        .Title("app.tbc")
        .Description("app.tbcmsg")
        .GreenButton0(ButtonType::Default, "app.tbcbtn1")
        .FadeIn(1.0f)
        .ModalCallback([](ModalButton) { ReturnToMainMenu(); });
}

void StoryFlow::LoadChapterScene(const std::string& sceneName) {
    if (auto* app = ApplicationManager::Instance())
        app->LoadScene(sceneName);
}

void StoryFlow::ShowTryAgain(std::function<void()> onCancel) {
    // The single button only closes the notice and runs the cancel action. Nothing is downloaded
    // again from here.
    ModalBuilder()
        .Description("assetbundles.tryagain")
        .GreenButton0(ButtonType::Default, "app.ok")
        .ModalCallback([onCancel](ModalButton) {
            if (onCancel)
                onCancel();
        });
}

void StoryFlow::ReturnToMainMenu() {
    if (auto* app = ApplicationManager::Instance())
        app->GotoMainMenu();
}

} // namespace Talvorin
