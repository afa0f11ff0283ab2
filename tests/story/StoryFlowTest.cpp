/*
 * Drives StoryFlow through the dialogs a player would press and checks the effect on the wallet,
 * the save slot, the recorded events and the preferences. The fixture puts a fresh save file, the
 * wallet, a sample catalogue and a fake bundle source behind global hooks, where the flow finds
 * them. Chapter tests pick a slot first, since the flow acts on the current one, then start or end
 * a chapter and read the last open dialog.
 */
#include <gtest/gtest.h>

#include "core/app/PlayerPrefConst.h"
#include "engine/ui/TextLabel.h"
#include "save/SaveFileManager.h"
#include "story/StoryCatalogue.h"
#include "story/StoryFlow.h"
#include "story/StoryManagers.h"
#include "story/StoryNeighbours.h"
#include "tests/harness/LogCapture.h"
#include "tests/story/StoryTestSupport.h"
#include "tests/ui/UiTestSupport.h"

using namespace Talvorin;

namespace {

constexpr const char* kStorySheet = R"({
  "app.ok": {"en-us": "OK"}, "app.cancel": {"en-us": "Cancel"}, "app.start": {"en-us": "Start"},
  "app.continue": {"en-us": "Continue"}, "story.chapter": {"en-us": "Chapter {0}"},
  "story.book": {"en-us": "Book {0}"}, "app.tbc": {"en-us": "TO BE CONTINUED"}, "app.tbcmsg": {"en-us": "Soon"},
  "app.tbcbtn1": {"en-us": "Later"}, "app.routeselection": {"en-us": "Choose"},
  "app.routeselectdesc": {"en-us": "Pick a route"}, "app.imready": {"en-us": "I'm ready"},
  "app.chapter.reset": {"en-us": "Updated"}, "assetbundles.tryagain": {"en-us": "Try again"}
})";

// Scene bundles that are all present, or that stay incomplete however often they download.
class FakeBundles final : public IStoryBundles {
public:
    bool incomplete = false;
    int downloads = 0;
    std::optional<std::vector<AssetBundleManifestData>> Missing(const std::string&) override {
        if (!incomplete)
            return std::vector<AssetBundleManifestData>{};
        // One default manifest entry is enough to count as missing; the empty list above means the
        // scene is complete.
        return std::vector<AssetBundleManifestData>(1);
    }
    // Calls onSuccess before returning, so a dialog that follows the download already exists when
    // the flow's call returns and no frame step is needed.
    void Download(std::vector<AssetBundleManifestData>, std::function<void()> onSuccess,
                  std::function<void()>) override {
        ++downloads;
        onSuccess();
    }
};

class StoryFlowTest : public UiTest::UiFixture {
protected:
    StoryFlowTest() {
        LocalizationManager::Instance()->UpdateSheet({"Common", kStorySheet, DataBase::Common});
        story.InitializeEmptySaveFile();
        // The lambdas capture this fixture and the bundles are borrowed from it, so the global
        // hooks may be used only while it lives.
        StoryManagers::Set([this] { return &story; }, [this] { return wallet.get(); });
        StoryCatalogue::Set(StoryTest::SampleCatalogue());
        StoryNeighbours::Bundles().SetBorrowed(bundles);
        // The key counts in the tests start from these five.
        wallet->AddKeys(5, true);
    }

    // Selecting the slot is a side effect the tests rely on: the flow works on the current slot,
    // and the slot number is the character's enum value.
    SaveFileData& Slot(Characters c) {
        story.SetCurrSaveSlot(static_cast<int>(c));
        return *story.GetCurrSlotSaveData();
    }
    // Null when no dialog is open, which Title, Red and Green turn into an empty string.
    ModalDialog* LastDialog() {
        auto open = Dialogs();
        return open.empty() ? nullptr : open.back();
    }
    static std::string Title(ModalDialog* dialog) { return dialog && dialog->title ? dialog->title->text() : ""; }
    // A hidden red button reads as empty too, so a dialog that hides it and one that has none
    // compare alike.
    static std::string Red(ModalDialog* dialog) {
        return dialog && dialog->redButton0Label && dialog->redButton0->gameObject().activeSelf()
                   ? dialog->redButton0Label->text()
                   : "";
    }
    static std::string Green(ModalDialog* dialog) {
        return dialog && dialog->greenButton0Label ? dialog->greenButton0Label->text() : "";
    }
    void PressGreen() {
        // A failed ASSERT leaves only this helper, not the calling test.
        ASSERT_NE(LastDialog(), nullptr);
        LastDialog()->greenButton0->Press();
        app.StepFrames(1);
    }
    int Count(const std::string& name) const {
        int n = 0;
        for (const auto& event : events)
            n += event.name == name;
        return n;
    }
    // Returns the first match in recording order, so a later event with the same name and key
    // stays hidden. A missing event or key reads as empty.
    std::string Attribute(const std::string& name, const std::string& key) const {
        for (const auto& event : events)
            if (event.name == name)
                for (const auto& [k, v] : event.attributes)
                    if (k == key)
                        return v;
        return "";
    }

    SaveFileManager story;
    FakeBundles bundles;
    StoryFlow flow;
};

TEST_F(StoryFlowTest, StartingAChapterTakesOneKeyAndContinuingNone) {
    Slot(Characters::Kesh);
    flow.ShowChapterDialog(0, 0, {}, false, AppView::Wheel);
    // Indices start at zero and titles at one, so chapter index 0 shows as Chapter 1. Kesh's book
    // index 0 is book 6, as the id KB06C1 below shows.
    EXPECT_EQ(Title(LastDialog()), "Chapter 1");
    EXPECT_EQ(Green(LastDialog()), "Start");
    PressGreen();
    EXPECT_EQ(wallet->Keys(), 4);
    EXPECT_EQ(Attribute("chapter_start", "chapter_id"), "KB06C1");
    EXPECT_EQ(Attribute("got_reward", "content_type"), "Chapter");
    EXPECT_EQ(Attribute("got_reward", "currency_type"), "Keys");
    EXPECT_EQ(Slot(Characters::Kesh).GetCurrentProgress(), RouteProgress(0, 0));

    // The chapter in progress continues for free and starts nothing anew.
    flow.ShowChapterDialog(0, 0, {}, false, AppView::Wheel);
    EXPECT_EQ(Green(LastDialog()), "Continue");
    PressGreen();
    EXPECT_EQ(wallet->Keys(), 4);
    EXPECT_EQ(Count("chapter_start"), 1);
}

TEST_F(StoryFlowTest, WithoutAKeyNothingStarts) {
    // Five granted less five leaves none, so the green button finds no key to take and the slot
    // must stay without a position.
    wallet->AddKeys(-5, true);
    Slot(Characters::Kesh);
    flow.ShowChapterDialog(0, 1, {}, false, AppView::BookView);
    PressGreen();
    EXPECT_EQ(Count("chapter_start"), 0);
    EXPECT_FALSE(Slot(Characters::Kesh).GetCurrentProgress().HasProgress());
}

TEST_F(StoryFlowTest, AChapterInProgressWithNewerContentStartsOverFirst) {
    SaveFileData& kesh = Slot(Characters::Kesh);
    kesh.SetCurrentProgress(0, 0);
    kesh.mCommandIds = {4, 5};
    kesh.version = 0; // the chapter is at version 1
    flow.ShowChapterDialog(0, 0, {}, false, AppView::Wheel);
    // Accepting the notice clears the recorded commands, keeps the position and lifts the save to
    // version 1. Because the position survives, the dialog that follows says Continue, not Start.
    PressGreen(); // "app.chapter.reset"
    EXPECT_TRUE(kesh.mCommandIds.empty());
    EXPECT_EQ(kesh.GetCurrentProgress(), RouteProgress(0, 0));
    EXPECT_EQ(kesh.version, 1);
    EXPECT_EQ(Green(LastDialog()), "Continue");
}

TEST_F(StoryFlowTest, ARouteChapterEndOffersTheNextChapterForThisSlotOnly) {
    SaveFileData& kesh = Slot(Characters::Kesh);
    kesh.SetCurrentProgress(0, 0);
    flow.EndChapter();
    EXPECT_EQ(Attribute("chapter_end", "chapter_id"), "KB06C1");
    // Ending a chapter moves the position from current to highest: (0, 0) becomes the highest and
    // the current one is emptied.
    EXPECT_EQ(kesh.GetHighestProgress(), RouteProgress(0, 0));
    EXPECT_FALSE(kesh.GetCurrentProgress().HasProgress());
    EXPECT_EQ(Title(LastDialog()), "Chapter 2");
    EXPECT_EQ(Red(LastDialog()), "Cancel");
    // The first preference holds the finished book's index and the second the slot it belongs to,
    // so that another character's book screen can leave both alone.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(PlayerPrefConst::PREF_JUST_COMPLETED_CHAPTER, -1), 0);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(StoryFlow::kJustCompletedChapterSlot, -1), 1);
}

TEST_F(StoryFlowTest, BookNineteenLeadsToTheEndingOfTheTally) {
    // A tally of -1 leads to the reversed ending and 0 to the upright one. Both begin with a Book
    // XX, at index 15 for reversed and 14 for upright.
    for (auto [tally, pref, book] :
         std::vector<std::tuple<int, std::string_view, int>>{{-1, PlayerPrefConst::PREF_JUST_UNLOCKED_REVERSE, 15},
                                                             {0, PlayerPrefConst::PREF_JUST_UNLOCKED_UPRIGHT, 14}}) {
        // The new save here and DeleteAll at the end keep the rows apart; otherwise the first
        // row's progress and preferences would carry into the second.
        story.InitializeEmptySaveFile();
        SaveFileData& kesh = Slot(Characters::Kesh);
        kesh.SetHighestProgress(12, 0);
        kesh.SetCurrentProgress(13, 0);
        kesh.GetChapterSaveData(5, 1).SetChoiceValue(tally);
        flow.EndChapter();
        EXPECT_EQ(Engine::PlayerPrefs::GetInt(pref, -1), 1) << tally;
        EXPECT_EQ(Title(LastDialog()), "Book XX") << tally;
        EXPECT_EQ(Red(LastDialog()), "Later") << tally;
        // The dialog offers the first book of that ending.
        PressGreen();
        EXPECT_EQ(kesh.GetCurrentProgress(), RouteProgress(book, 0)) << tally;
        Engine::PlayerPrefs::DeleteAll();
    }
}

TEST_F(StoryFlowTest, TheLastFinaleRunsTheCreditsAndAShortRouteItsToBeContinued) {
    int credits = 0;
    auto listening = StoryFlow::OnCreditsStart().Listen([&credits] { ++credits; });
    SaveFileData& kesh = Slot(Characters::Kesh);
    // Book index 16 is the upright ending's last, so ending it raises the credits event and opens
    // no dialog.
    kesh.mbUnlockedUprightEnding = true;
    kesh.SetHighestProgress(16, 0);
    kesh.SetCurrentProgress(16, 0);
    flow.EndChapter();
    EXPECT_EQ(credits, 1);
    EXPECT_TRUE(Dialogs().empty());

    SaveFileData& corvan = Slot(Characters::Corvan);
    // Corvan's sample route has no ending books and stops at (0, 2), so there is no next chapter
    // to offer.
    corvan.SetCurrentProgress(0, 2);
    flow.EndChapter();
    EXPECT_EQ(Title(LastDialog()), "TO BE CONTINUED");
}

TEST_F(StoryFlowTest, ThePrologueEndsInTheRouteSelection) {
    // Characters::None stands for the prologue's slot. Its last chapter, (4, 2), becomes book 5,
    // chapter 3 in the id PB05C3.
    SaveFileData& prologue = Slot(Characters::None);
    prologue.SetCurrentProgress(4, 2);
    flow.EndChapter();
    EXPECT_EQ(wallet->PrologueState(), PrologueState::Finished);
    EXPECT_EQ(wallet->ProloguePlayCount(), 1);
    EXPECT_EQ(Title(LastDialog()), "Choose");
    EXPECT_EQ(Green(LastDialog()), "I'm ready");
    EXPECT_EQ(Attribute("chapter_end", "chapter_id"), "PB05C3");

    // A later play-through that was put back to ContinuePlay counts as the transition.
    wallet->SetPrologueState(PrologueState::ContinuePlay);
    prologue.SetCurrentProgress(4, 2);
    flow.EndChapter();
    EXPECT_EQ(wallet->PrologueState(), PrologueState::TransitionPlayed);
    EXPECT_EQ(wallet->ProloguePlayCount(), 2);
}

TEST_F(StoryFlowTest, OpeningAPresentTaleMarksItReadOnce) {
    const TaleData* tale = StoryCatalogue::Routes().GetTaleDataFromSceneName("Kesh_Tale02");
    ASSERT_NE(tale, nullptr);
    int opened = 0;
    flow.ShowSideStoryDialog(*tale, {}, [&opened] { ++opened; });
    flow.ShowSideStoryDialog(*tale, {}, [&opened] { ++opened; });
    EXPECT_EQ(opened, 2);
    EXPECT_TRUE(wallet->IsTaleRead("Kesh_Tale02"));
    EXPECT_EQ(wallet->TaleScenes().size(), 1u);
    EXPECT_EQ(wallet->Keys(), 5); // a tale takes no key and shows no dialog
    EXPECT_TRUE(Dialogs().empty());
}

TEST_F(StoryFlowTest, BadPositionsAndIncompleteDownloadsStopSafely) {
    Testing::LogCapture log;
    SaveFileData& kesh = Slot(Characters::Kesh);
    kesh.SetCurrentProgress(9, 9); // no such chapter in the route
    flow.EndChapter();
    EXPECT_TRUE(log.Contains("in progress"));
    // A position outside the route must not become the highest progress, since the screens unlock
    // chapters from it.
    EXPECT_FALSE(kesh.GetHighestProgress().HasProgress());
    EXPECT_TRUE(Dialogs().empty());

    bundles.incomplete = true;
    int cancelled = 0;
    flow.ShowChapterDialog(
        0, 0, [&cancelled] { ++cancelled; }, false, AppView::Wheel);
    // After one download the scene is still incomplete, so the flow gives up with a single dialog
    // whose green button runs the cancel callback.
    EXPECT_EQ(bundles.downloads, 1); // never a second round
    ASSERT_EQ(Dialogs().size(), 1u);
    PressGreen();
    EXPECT_EQ(cancelled, 1);
}

} // namespace
