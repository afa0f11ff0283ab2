/*
 * Builds the story menu from its template and drives it as a player would, from the ring of routes
 * through the route popup to the book, biography, gallery and tales screens. StoryMainViewTest
 * puts save file, wallet and catalogue behind the global hooks and builds the menu; the derived
 * fixtures add route state, tales or memories. What a screen shows comes from the wallet, the save
 * slots, the preferences and the static last-view fields, so a test sets those first, then sets
 * the screen up or opens it, and steps frames where an animation has to finish.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <stdexcept>

#include "core/app/PlayerPrefConst.h"
#include "core/app/UITemplateKit.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextLabel.h"
#include "foundation/Utils.h"
#include "save/SaveFileManager.h"
#include "save/SaveServices.h"
#include "save/SessionSaveFileManager.h"
#include "story/BioView.h"
#include "story/BookBanner.h"
#include "story/BookUtils.h"
#include "story/BookView.h"
#include "story/ChapterButton.h"
#include "story/ChapterButtonTemplate.h"
#include "story/CharacterPopup.h"
#include "story/CharacterPopupManager.h"
#include "story/CharacterRouteButton.h"
#include "story/GrimoireCharacterData.h"
#include "story/IStoryAccountServices.h"
#include "story/IStoryHomeLiveOps.h"
#include "story/MemoryData.h"
#include "story/MemoryView.h"
#include "story/StoryAsset.h"
#include "story/StoryCatalogue.h"
#include "story/StoryFlow.h"
#include "story/StoryHomeTemplate.h"
#include "story/StoryMainView.h"
#include "story/StoryManagers.h"
#include "story/StoryNavButton.h"
#include "story/StoryNeighbours.h"
#include "story/StorySelectView.h"
#include "story/StoryView.h"
#include "story/TaleBanner.h"
#include "story/TalesButton.h"
#include "story/TalesView.h"
#include "story/TalesViewTemplate.h"
#include "story/UICharacterPopupSetup.h"
#include "story/UprightReverseBtns.h"
#include "story/UprightReversedWidget.h"
#include "tests/story/StoryTestSupport.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/Accordion.h"
#include "ui/AccordionItem.h"
#include "ui/AccordionItemHeader.h"
#include "ui/HeaderWrap.h"
#include "ui/MenuScreenSetup.h"
#include "ui/ModalDialog.h"
#include "ui/SuperToggle.h"

using namespace Talvorin;

namespace {

class StoryMainViewTest : public UiTest::UiFixture {
protected:
    StoryMainViewTest() {
        LocalizationManager::Instance()->UpdateSheet(
            {"Common",
             R"({"app.prologuerouteinfo.desc": {"en-us": "Finish the prologue"},
                 "app.routeinfo.desc2": {"en-us": "Choose a route"}})",
             DataBase::Common});
        // Save file, managers and catalogue have to be in place before group->Initialize, because
        // setting up the ring already reads them.
        story.InitializeEmptySaveFile();
        StoryManagers::Set([this] { return &story; }, [this] { return wallet.get(); });
        StoryCatalogue::Set(StoryTest::SampleCatalogue());
        auto* area = UITemplateKit::Fill("Area", host->dialogs);
        group = static_cast<StoryView*>(StoryHomeTemplate::Build(*area));
        group->gameObject().SetActive(true);
        group->Initialize();
        home = group->storyViewMain.Get();
    }

    SaveFileManager story;
    // Both point into the object tree built under the host and are not owned here.
    StoryView* group = nullptr;
    StoryMainView* home = nullptr;
};

TEST_F(StoryMainViewTest, AFreshFolderShowsTheBigPrologueButtonAndALockedRing) {
    ASSERT_NE(home, nullptr);
    EXPECT_TRUE(home->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(home->prologueButton->gameObject().GetComponent<Engine::RectTransform>()->sizeDelta().x,
                    StoryMainView::kBigPrologueSize);
    ASSERT_EQ(home->charButtons.size(), 6u);
    // The ring keeps its six buttons whatever the player has unlocked; being locked only takes
    // away their interactable state.
    for (std::size_t i = 0; i < 6; ++i) {
        const auto& button = home->charButtons[i];
        EXPECT_FALSE(button->interactable());
        const auto position = button->gameObject().GetComponent<Engine::RectTransform>()->anchoredPosition();
        // Slot angles are degrees counted anticlockwise from the top on a circle of radius 200: 0
        // lies at (0, 200) and 90 at (-200, 0).
        const float angle = StoryMainView::kSlotAngles[i] * 3.14159265f / 180;
        EXPECT_NEAR(position.x, -200 * std::sin(angle), 0.01) << i;
        EXPECT_NEAR(position.y, 200 * std::cos(angle), 0.01) << i;
    }
    EXPECT_EQ(home->routeInformationText->text(), "Finish the prologue");
    EXPECT_FALSE(home->talesButton->MainButton()->interactable());
    // Every portrait grey under its lock, without a banner.
    for (const auto& button : home->charButtons) {
        auto* route = button->gameObject().GetComponent<CharacterRouteButton>();
        ASSERT_NE(route, nullptr);
        // An effect amount of 1 is fully grey and 0 is full colour.
        EXPECT_FLOAT_EQ(route->EffectAmount(), 1);
        EXPECT_TRUE(route->lockedImage->gameObject().activeSelf());
        EXPECT_FALSE(route->infoBannerGroup->activeSelf());
    }
}

TEST_F(StoryMainViewTest, AfterThePrologueEveryRouteOpensAndTheTransitionPlaysOnce) {
    // These two values are what finishing the prologue for the first time leaves in the wallet.
    // The home looks at them during set-up, so it is shut down and set up again to see them.
    wallet->SetPrologueState(PrologueState::Finished);
    wallet->SetProloguePlayCount(1);
    home->Shutdown();
    home->Initialize();
    // During the transition the ring is open, the tales are locked and input is held.
    EXPECT_EQ(wallet->PrologueState(), PrologueState::Finished);
    // Counts the input holds in force. It has to be back at zero after the transition, or the menu
    // would stay dead to taps.
    EXPECT_EQ(host->blocks, 1);
    EXPECT_FALSE(home->talesButton->MainButton()->interactable());
    ASSERT_EQ(home->charButtons.size(), 6u);
    // Routes without books (all but Kesh and Corvan here) still open their popup and biography.
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_TRUE(home->charButtons[i]->interactable()) << i;
    app.StepFrames(90);
    // The end of the transition, not its start, writes TransitionPlayed. Until then the wallet
    // stays at Finished, as checked above.
    EXPECT_EQ(wallet->PrologueState(), PrologueState::TransitionPlayed);
    EXPECT_EQ(host->blocks, 0);
    EXPECT_EQ(uploads.appRequests, (std::vector<bool>{false}));
    EXPECT_FLOAT_EQ(home->prologueButton->gameObject().GetComponent<Engine::RectTransform>()->sizeDelta().x,
                    StoryMainView::kSmallPrologueSize);
    EXPECT_EQ(home->routeInformationText->text(), "Choose a route");

    // Once only: the next set-up goes straight to the ring.
    home->Shutdown();
    home->Initialize();
    EXPECT_EQ(host->blocks, 0);
    // Still the one request from the first transition; a second would mean that it had played
    // again.
    EXPECT_EQ(uploads.appRequests.size(), 1u);
}

TEST_F(StoryMainViewTest, LeavingTheTransitionEarlyGivesTheInputBack) {
    wallet->SetPrologueState(PrologueState::Finished);
    wallet->SetProloguePlayCount(1);
    home->Shutdown();
    home->Initialize();
    ASSERT_EQ(host->blocks, 1);
    // No frame has passed since the transition began, so the hold can only be given back by
    // Shutdown itself and not by the end of the animation.
    home->Shutdown();
    EXPECT_EQ(host->blocks, 0);
}

// A prologue save older than the catalogue is reset before the prologue opens; only a player in
// the middle of it is told first, and the notice resets it however it closes.
TEST_F(StoryMainViewTest, AnOutdatedPrologueSaveIsResetBeforeThePrologueOpens) {
    struct Case {
        PrologueState state;
        std::int32_t version;
        bool notice;
        bool reset;
    };
    // The catalogue's prologue is at version 4. A save at 2 is reset with a notice while in
    // ContinuePlay and silently while Unplayed; a save at 4 is left alone.
    for (const Case c :
         {Case{PrologueState::ContinuePlay, 2, true, true}, Case{PrologueState::Unplayed, 2, false, true},
          Case{PrologueState::ContinuePlay, 4, false, false}}) {
        SCOPED_TRACE(c.version);
        SCOPED_TRACE(static_cast<int>(c.state));
        wallet->SetPrologueState(c.state);
        wallet->SetPrologueVersion(c.version);
        SaveFileData& prologue = *story.GetSaveData(0);
        // The rows share one slot, so each begins again from (1, 0). A reset then shows as an
        // emptied highest progress and a current position of (0, 0), and an untouched save as (1,
        // 0).
        prologue.Reset();
        prologue.SetHighestProgress(1, 0);
        prologue.SetCurrentProgress(1, 0);
        events.clear();
        home->prologueButton->Press();
        if (c.notice) {
            ASSERT_EQ(Dialogs().size(), 1u);
            // Nothing is lost while the notice is still open; the reset comes with its closing.
            EXPECT_TRUE(prologue.GetHighestProgress().HasProgress());
            Dialogs().back()->greenButton0->Press();
            app.StepFrames(1);
        }
        EXPECT_TRUE(Dialogs().empty());
        EXPECT_EQ(wallet->PrologueVersion(), 4);
        EXPECT_EQ(wallet->PrologueState(), PrologueState::ContinuePlay);
        EXPECT_EQ(prologue.GetHighestProgress().HasProgress(), !c.reset);
        EXPECT_EQ(prologue.GetCurrentProgress(), c.reset ? RouteProgress(0, 0) : RouteProgress(1, 0));
        const auto migrated = std::find_if(events.begin(), events.end(),
                                           [](const UiTest::RecordedEvent& e) { return e.name == "prologue_event"; });
        // Stops a failed row here, before the lines below would read through an end iterator.
        ASSERT_EQ(migrated != events.end(), c.reset);
        if (c.reset) {
            EXPECT_EQ(migrated->attributes.at(0), (std::pair<std::string, std::string>{"reason", "Migrated"}));
            // The event carries the save's old version first and the catalogue's version second,
            // here 2 and 4.
            EXPECT_EQ(migrated->metrics.at(0).second, "2");
            EXPECT_EQ(migrated->metrics.at(1).second, "4");
        }
        home->Shutdown();
        home->Initialize();
    }
}

// After the prologue the small button replaces the big one and asks before a replay; only the
// green button starts the prologue again, from its first chapter.
TEST_F(StoryMainViewTest, TheSmallPrologueButtonAsksBeforeAReplay) {
    wallet->SetPrologueState(PrologueState::TransitionPlayed);
    wallet->SetProloguePlayCount(1);
    SaveFileData& prologue = *story.GetSaveData(0);
    // (4, 2) is the prologue's last chapter, far enough from (0, 0) that a restart can't be
    // mistaken for the old position.
    prologue.SetCurrentProgress(4, 2);
    home->Shutdown();
    home->Initialize();
    EXPECT_FALSE(home->prologueButton->gameObject().activeSelf());
    ASSERT_TRUE(home->afterPrologueButton->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(home->afterPrologueButton->gameObject().GetComponent<Engine::RectTransform>()->sizeDelta().x,
                    StoryMainView::kSmallPrologueSize);
    // The red answer comes first because it must change nothing: state and position are still
    // TransitionPlayed and (4, 2) when the second round presses green.
    for (const bool confirm : {false, true}) {
        home->afterPrologueButton->Press();
        ASSERT_EQ(Dialogs().size(), 1u);
        ASSERT_TRUE(Dialogs().back()->redButton0);
        (confirm ? Dialogs().back()->greenButton0 : Dialogs().back()->redButton0)->Press();
        app.StepFrames(1);
        EXPECT_EQ(wallet->PrologueState(), confirm ? PrologueState::ContinuePlay : PrologueState::TransitionPlayed);
        EXPECT_EQ(prologue.GetCurrentProgress(), confirm ? RouteProgress(0, 0) : RouteProgress(4, 2));
    }
}

// The live side's ad button and cross-promotion, recorded.
class RecordingHomeLiveOps final : public IStoryHomeLiveOps {
public:
    class Button final : public IVideoAdButton {
    public:
        int refreshes = 0;
        bool disposed = false;
        Engine::Task<void> Refresh() override {
            ++refreshes;
            co_return;
        }
        void Dispose() override { disposed = true; }
    };
    // The controllers are shared with the home, so a test can still look at one after the home has
    // let go of it.
    std::vector<std::shared_ptr<Button>> made;
    Engine::Event<> refreshRequests;
    int promos = 0;
    std::shared_ptr<IVideoAdButton> CreateVideoAdButton(Engine::Button&) override {
        made.push_back(std::make_shared<Button>());
        return made.back();
    }
    Engine::Subscription OnShouldRefreshVideoAdButton(std::function<void()> refresh) override {
        return refreshRequests.Listen(std::move(refresh));
    }
    void ShowCrossPromo(std::shared_ptr<Engine::Sprite>) override { ++promos; }
};

// The ad button's controller lives while the home is set up: a click sounds and is reported,
// refresh requests reach it, and shutting the home down disposes it and stops the requests.
TEST_F(StoryMainViewTest, TheAdButtonAndTheCrossPromotionGoToTheLiveSide) {
    RecordingHomeLiveOps live;
    StoryNeighbours::HomeLiveOps().SetBorrowed(live);
    home->Shutdown();
    home->Initialize();
    ASSERT_EQ(live.made.size(), 1u);
    auto controller = live.made.back();
    host->sounds.clear();
    events.clear();
    controller->OnClicked.Invoke();
    EXPECT_EQ(host->sounds, (std::vector<std::string>{"buttonClick"}));
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().name, "watch_ad_clicked");
    live.refreshRequests.Invoke();
    EXPECT_EQ(controller->refreshes, 1);

    events.clear();
    home->crossPromoButton->Press();
    EXPECT_EQ(live.promos, 1);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front().name, "visited");

    home->Shutdown();
    EXPECT_TRUE(controller->disposed);
    EXPECT_EQ(home->_videoAdButton, nullptr);
    // Raised once more after the shutdown to show that the subscription itself is gone: the count
    // stays at 1. The same goes for the press on the promotion button below.
    live.refreshRequests.Invoke();
    EXPECT_EQ(controller->refreshes, 1);
    home->crossPromoButton->Press();
    EXPECT_EQ(live.promos, 1);
    // The recorder is a local object, so it is taken out of the hook before it goes out of scope.
    StoryNeighbours::HomeLiveOps().Unset(live);
}

// The start-of-menu sequence holds the Community tab off while it runs; a step that fails
// ends it with the tab free again.
class PendingHomeSetup final : public IStoryHomeSetup {
public:
    // Completed by the test, so the sequence stays open for as long as the test needs it.
    Engine::TaskCompletionSource<void> idfa;
    bool fail = false;
    int runs = 0;
    Engine::Task<void> RunHomeSetup() override {
        ++runs;
        co_await idfa.GetTask();
        // Throws only after the wait, so the failure arrives through the awaited task and not out
        // of the call that started the sequence.
        if (fail)
            throw std::runtime_error("no consent service");
    }
    bool IsRunning() const override { return false; }
};

TEST_F(StoryMainViewTest, TheStartOfMenuSequenceRunsOnceAtATimeAndEndsOnFailure) {
    for (const bool fail : {false, true}) {
        SCOPED_TRACE(fail);
        PendingHomeSetup features;
        features.fail = fail;
        StoryNeighbours::HomeSetup().SetBorrowed(features);
        home->Shutdown();
        home->Initialize();
        // The flag is static and the sequence is still waiting, so both outlast the home's
        // shutdown. That is how the second set-up knows that a sequence is already under way.
        EXPECT_TRUE(StoryMainView::processingStoryMenuSetup);
        home->Shutdown();
        home->Initialize();
        EXPECT_EQ(features.runs, 1) << "a second set-up starts no second sequence";
        // Lets the waiting sequence go on. Whether it then returns or throws, the flag has to drop
        // within a few frames, or the Community tab would stay held off.
        features.idfa.TrySetResult();
        app.StepFrames(3);
        EXPECT_FALSE(StoryMainView::processingStoryMenuSetup);
        StoryNeighbours::HomeSetup().Set(nullptr);
    }
}

// Leaving the main menu on a character's book screen and coming back opens it again on that
// character; with no character (or only the tales' Max) the ring opens instead.
TEST_F(StoryMainViewTest, TheTabReopensTheRememberedChild) {
    struct Case {
        StoryView::SubStoryView saved;
        Characters character;
        StoryView::SubStoryView opened;
    };
    using V = StoryView::SubStoryView;
    // The remembered character has to fit the remembered view. Max belongs to the tales, so
    // TalesView with Kesh falls back to the ring just as CharacterView with Max does.
    const Case cases[] = {
        {V::CharacterView, Characters::Corvan, V::CharacterView},
        {V::CharacterView, Characters::None, V::RouteAndPrologueWheelView},
        {V::CharacterView, Characters::Max, V::RouteAndPrologueWheelView},
        {V::TalesView, Characters::Max, V::TalesView},
        {V::TalesView, Characters::Kesh, V::RouteAndPrologueWheelView},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.saved) * 10 + int(c.character));
        group->Shutdown();
        StoryView::lastView = c.saved;
        StoryMainView::lastCharacter = c.character;
        // Starting from slot 0 makes the check on CurrSaveSlot meaningful: only opening the
        // character's screen can have moved it.
        story.SetCurrSaveSlot(0);
        group->Initialize();
        EXPECT_EQ(group->activeChild.Get(), group->GetView(c.opened));
        if (c.opened == V::CharacterView) {
            EXPECT_EQ(story.CurrSaveSlot(), static_cast<std::int32_t>(c.character));
        }
        // Initialize uses the remembered view up. SaveLastView then stores the view that was
        // really opened, which after a fallback is the ring and not the value the row began with.
        EXPECT_FALSE(StoryView::lastView.has_value());
        group->SaveLastView();
        EXPECT_EQ(StoryView::lastView, c.opened);
    }
    // An override is applied once, then forgotten; Reset goes back to the ring.
    StoryView::SetLastViewOverride(V::CharacterView);
    group->SaveLastView();
    EXPECT_EQ(StoryView::lastView, V::CharacterView);
    EXPECT_FALSE(StoryView::lastViewOverride.has_value());
    StoryView::Reset();
    EXPECT_EQ(StoryView::lastView, V::RouteAndPrologueWheelView);
    EXPECT_EQ(StoryMainView::lastCharacter, Characters::None);
}

} // namespace

namespace {

class NoMissingBundles final : public IStoryBundles {
public:
    // An empty list means that nothing has to be fetched, so presses on chapters and tales go
    // ahead without a download.
    std::optional<std::vector<AssetBundleManifestData>> Missing(const std::string&) override {
        return std::vector<AssetBundleManifestData>{};
    }
    void Download(std::vector<AssetBundleManifestData>, std::function<void()> onSuccess,
                  std::function<void()>) override {
        onSuccess();
    }
};

// A chapter dialog cancelled from the route popup leaves the slot, the character and both
// menus' memories as they were.
TEST_F(StoryMainViewTest, CancellingThePopupsChapterDialogRestoresTheSlotAndForgetsTheOverrides) {
    NoMissingBundles bundles;
    StoryNeighbours::Bundles().SetBorrowed(bundles);
    wallet->SetProloguePlayCount(1);
    wallet->AddKeys(5, false);
    // The start values differ from what the popup's button writes, None to Kesh and slot 0 to 1,
    // so that a restore can be told from a press that did nothing.
    story.SetCurrSaveSlot(0);
    StoryMainView::lastCharacter = Characters::None;
    CharacterPopup* popup = home->OpenRoutePopup(Characters::Kesh);
    ASSERT_NE(popup, nullptr);
    popup->NormalActionBtn->Press();
    EXPECT_EQ(StoryMainView::lastCharacter, Characters::Kesh);
    EXPECT_EQ(story.CurrSaveSlot(), 1);
    // While the dialog is open, both overrides point back to Kesh's book screen. Kept after a
    // cancel, they would send the next SaveLastView to a screen the player never opened.
    EXPECT_EQ(StoryView::lastViewOverride, StoryView::SubStoryView::CharacterView);
    EXPECT_EQ(MenuScreenSetup::lastViewOverride, MenuView::Story);
    ASSERT_FALSE(Dialogs().empty());
    ASSERT_TRUE(Dialogs().back()->redButton0);
    Dialogs().back()->redButton0->Press();
    app.StepFrames(1);
    EXPECT_EQ(StoryMainView::lastCharacter, Characters::None);
    EXPECT_EQ(story.CurrSaveSlot(), 0);
    EXPECT_FALSE(StoryView::lastViewOverride.has_value());
    EXPECT_FALSE(MenuScreenSetup::lastViewOverride.has_value());
}

class TalesViewTest : public StoryMainViewTest {
protected:
    TalesViewTest() {
        auto data = StoryTest::SampleCatalogue();
        // Orders 5 and 9 put Kesh_Tale02 before Kesh_Tale01, the reverse of their place in the
        // catalogue. Corvan's tale keeps its own order and comes last.
        data.routes[1].tales[0].taleOrder = 5;
        data.routes[1].tales[1].taleOrder = 9;
        StoryCatalogue::Set(std::move(data));
        StoryNeighbours::Bundles().SetBorrowed(bundles);
        host->SetPayConfirmToggle(false);
        group->ShowTalesView();
        app.StepFrames(30);
        // Taken after the frames, when the switch to the tales has finished.
        tales = group->storyTalesView.Get();
    }
    // Reads the name of each button's parent object, which carries the tale's scene name, so the
    // result shows the list in its displayed order.
    std::vector<std::string> Listed() const {
        std::vector<std::string> names;
        for (const auto& button : tales->ChapterButtons)
            names.push_back(button->gameObject().transform().parent()->gameObject().name());
        return names;
    }
    NoMissingBundles bundles;
    TalesView* tales = nullptr;
};

TEST_F(TalesViewTest, TalesAreListedHighestOrderFirstAndBoughtOnce) {
    ASSERT_NE(tales, nullptr);
    EXPECT_EQ(Listed(), (std::vector<std::string>{"Tale_Kesh_Tale02", "Tale_Kesh_Tale01", "Tale_Corvan_Tale01"}));

    // The price of 50 leaves 10. The second press must leave those 10 alone and open the tale
    // without a dialog.
    wallet->AddCoins(60);
    tales->ChapterButtons[0]->button->Press(); // Kesh_Tale02 for 50 coins
    ASSERT_EQ(Dialogs().size(), 1u);
    Dialogs().back()->greenButton0->Press();
    app.StepFrames(1);
    EXPECT_EQ(wallet->Coins(), 10);
    EXPECT_TRUE(wallet->IsTaleOwned(50, Characters::Kesh, "Kesh_Tale02"));
    EXPECT_TRUE(wallet->IsTaleRead("Kesh_Tale02"));

    // Owned since: the press opens it again without a price, whatever the list showed.
    tales->ChapterButtons[0]->button->Press();
    EXPECT_TRUE(Dialogs().empty());
    EXPECT_EQ(wallet->Coins(), 10);
    // Counts openings, not purchases: the bought opening and the free one after it make two.
    int reads = 0;
    for (const auto& event : events)
        reads += event.name == "read_tale";
    EXPECT_EQ(reads, 2);
}

// The list opens under its title space and ends on its bottom spacer; each read button wears
// its tale's sprite set, highlighted while unread, and a priced tale not bought names its price.
TEST_F(TalesViewTest, EachReadButtonShowsItsPriceAndItsUnreadLook) {
    // The sprites are empty and told apart by pointer, so each look needs an object of its own.
    const auto sprite = [] { return std::make_shared<Engine::Sprite>(); };
    tales->normalButton = {sprite(), nullptr, sprite(), nullptr};
    tales->pufButton = {sprite(), nullptr, sprite(), nullptr};
    // Marked as read before the list is rebuilt, because a button's look is chosen while the list
    // is set up.
    wallet->TaleMarkAsRead("Kesh_Tale01");
    tales->Shutdown();
    tales->Initialize();
    app.StepFrames(30);

    const auto& items = tales->mainAccordion->items;
    ASSERT_TRUE(items.front().padding && items.back().padding);
    EXPECT_FLOAT_EQ(items.front().padding->preferredHeight(), TalesView::kTitleSpace);
    EXPECT_FLOAT_EQ(items.back().padding->preferredHeight(), TalesView::kBottomSpacer);
    struct Case {
        bool priced;
        std::shared_ptr<Engine::Sprite> sprite;
    };
    const Case cases[] = {{true, tales->pufButton.highlightedDefault},      // Kesh_Tale02: 50 coins, unread
                          {false, tales->normalButton.normalDefault},       // Kesh_Tale01: read
                          {false, tales->normalButton.highlightedDefault}}; // Corvan_Tale01: unread
    // An ASSERT, since the loop below indexes both lists with the same number.
    ASSERT_EQ(tales->ChapterButtons.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        Engine::Button& button = *tales->ChapterButtons[i]->button;
        const std::string label = button.gameObject().GetComponentInChildren<Engine::TextLabel>()->text();
        EXPECT_EQ(label.find("<sprite=\"rewards\" index=4> 50") != std::string::npos, cases[i].priced) << label;
        EXPECT_EQ(dynamic_cast<Engine::Image*>(button.targetGraphic.Get())->sprite(), cases[i].sprite) << i;
    }
}

// A banner shows its picture (or none); the panel behind the tale reaches from the banner's
// middle to the read button's, follows the body's height and is left out below half a unit.
TEST_F(TalesViewTest, TheBannerShowsItsPictureAndItsPanelFollowsTheBody) {
    ASSERT_EQ(tales->BookBanners.size(), 3u);
    EXPECT_FLOAT_EQ(tales->taleButtonHeight, ChapterButtonTemplate::kHeight);
    TaleBanner& banner = *tales->BookBanners[0];
    const AccordionEntry entry = banner.sectionEntry;
    ASSERT_TRUE(entry.header && entry.item);
    const float header = entry.header->GetHeight();
    const float body = entry.item->GetPreferredHeight();
    // Read afresh on each call, because the panel changes several times in this test.
    const auto height = [&] { return banner.sectionBackgroundRect->sizeDelta().y; };
    const auto alpha = [&] { return banner.sectionBackground->color().a; };
    EXPECT_TRUE(banner.sectionBackground->gameObject().activeSelf());
    // Half the banner plus the whole body less half the read button. With a banner of 100, a body
    // of 300 and a button of 60, that would be 50 + 300 - 30 = 320.
    EXPECT_FLOAT_EQ(height(), header * 0.5f + body - ChapterButtonTemplate::kHeight * 0.5f);
    EXPECT_FLOAT_EQ(alpha(), 1);

    // The banner isn't told about the new height; the panel has to follow the item's own height
    // change.
    entry.item->SetHeight(body * 0.5f, 0);
    EXPECT_FLOAT_EQ(height(), header * 0.5f + body * 0.5f - ChapterButtonTemplate::kHeight * 0.5f);
    // Half of a button this tall is header / 2 + body, which uses up all the room there is. The
    // height would come out at zero or less, so the panel is kept one unit high and made
    // transparent.
    banner.SetupSectionBackground(entry, header + body * 2);
    EXPECT_FLOAT_EQ(height(), 1);
    EXPECT_FLOAT_EQ(alpha(), 0);

    const auto picture = std::make_shared<Engine::Sprite>();
    // Setup with a picture also makes it the button's target graphic and hides the panel behind
    // the tale.
    banner.Setup(picture);
    EXPECT_TRUE(banner.headerBackground->gameObject().activeSelf());
    EXPECT_EQ(banner.headerBackground->sprite(), picture);
    EXPECT_EQ(banner.button->targetGraphic.Get(), banner.headerBackground.Get());
    EXPECT_FALSE(banner.sectionBackground->gameObject().activeSelf());
    banner.Setup(nullptr);
    EXPECT_FALSE(banner.headerBackground->gameObject().activeSelf());
}

TEST(TalesArtTest, EveryPictureOfTheListHasARecipeInTheMiscBundle) {
    for (std::string_view path : TalesViewTemplate::kSprites) {
        std::string recipe(path);
        // Swaps the last .png of the path for .art.json, so a/b.png is looked up as a/b.art.json.
        // A path without .png would make replace throw, which fails the test as well.
        recipe.replace(recipe.rfind(".png"), 4, ".art.json");
        EXPECT_TRUE(std::filesystem::exists(std::string(MIRELO_TEST_SOURCE_DIR) + "/content/bundles/misc/" + recipe))
            << recipe;
    }
}

TEST_F(TalesViewTest, TheDescriptionNamesFeaturedCharactersInTableOrder) {
    // The mask sets two bits, one for each character the text has to name. The flags before it
    // leave the new mark out and put the premium line in.
    const std::string text = TalesView::BuildString("T", "D", false, true, 4 | 1);
    EXPECT_LT(text.find("name=\"kesh\""), text.find("name=\"corvan\""));
    EXPECT_NE(text.find("This Tale contains premium choice(s)."), std::string::npos);
    EXPECT_EQ(text.find("name=\"new\""), std::string::npos);
}

} // namespace

namespace {

class RoutePopupTest : public StoryMainViewTest {
protected:
    RoutePopupTest() {
        LocalizationManager::Instance()->UpdateSheet(
            {"Common",
             R"({"character.kesh.name": {"en-us": "Kesh"}, "story.book": {"en-us": "BOOK {0}"},
                 "story.chapter": {"en-us": "CHAPTER {0}"}, "app.start": {"en-us": "START"},
                 "app.continue": {"en-us": "CONTINUE"}})",
             DataBase::Common});
        // Puts the wallet past the transition, so the home opens with an unlocked ring and no
        // animation holding the input.
        wallet->SetPrologueState(PrologueState::TransitionPlayed);
        wallet->SetProloguePlayCount(1);
        home->Shutdown();
        home->Initialize();
        // Slot 1 is Kesh's, the slot number being the enum value.
        kesh = story.GetSaveData(1);
    }

    CharacterPopup* OpenKesh() {
        // Ring slot 0 is Kesh's. The result is null when the press opened no popup, so tests check
        // it before use.
        home->charButtons[0]->Press();
        return home->popup.Get();
    }

    // Ends the route's regular books so that the ending section shows.
    void AtTheEndingPoint() {
        // Book index 13 is Book XIX, the last one before the ending books, which start at index
        // 14.
        kesh->SetHighestProgress(13, 0);
        kesh->mbUnlockedUprightEnding = true;
    }

    SaveFileData* kesh = nullptr;
};

TEST_F(RoutePopupTest, AnUnstartedRouteBeginsAtItsFirstChapterThroughTheChapterDialog) {
    CharacterPopup* popup = OpenKesh();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->mainNameLabel->text(), "KESH");
    // Indices 0 to 13 are Books VI to XIX. After them each ending has its own Books XX and XXI,
    // upright at 14 and 16 and reversed at 15 and 17, so eighteen indices show as sixteen book
    // numbers.
    EXPECT_EQ(popup->publishedBooksLabel->text(), "BOOKS VI - XXI");
    EXPECT_FALSE(popup->tbcGroup->activeSelf());
    EXPECT_TRUE(popup->mainDescription->gameObject().activeSelf());
    EXPECT_FALSE(popup->mainProgressBarGroup->activeSelf());
    EXPECT_EQ(popup->greyNormalStatusLabel->text(), "BEGIN KESH'S STORY");
    EXPECT_EQ(popup->normalButtonLabel->text(), "START");
    EXPECT_EQ(popup->menuButtonLabel->text(), "KESH MENU");

    popup->NormalActionBtn->Press();
    app.StepFrames(2);
    // The popup is gone once the chapter dialog is up, so the pointer taken above must not be used
    // from here on.
    EXPECT_EQ(home->popup.Get(), nullptr);
    ASSERT_EQ(Dialogs().size(), 1u);
    EXPECT_EQ(story.CurrSaveSlot(), 1);
    EXPECT_TRUE(Dialogs().back()->greenButton0->gameObject().activeSelf());
}

TEST_F(RoutePopupTest, ARouteWithoutBooksOpensItsPopupWithNothingToStart) {
    // Ring slot 1 belongs to a route that has no books in the sample catalogue. Its menu button
    // still works, because the biography needs no books.
    home->charButtons[1]->Press();
    CharacterPopup* popup = home->popup.Get();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->greyNormalGroup->activeSelf());
    EXPECT_FALSE(popup->NormalActionBtn->interactable());
    EXPECT_TRUE(popup->MenuBtn->interactable());
}

TEST_F(RoutePopupTest, RouteButtonsShowTheirNameAndAtLeastASliverOfProgress) {
    // One finished chapter is the smallest progress a started route can have. Corvan stays
    // unstarted for comparison and gets no progress bar.
    kesh->SetHighestProgress(0, 0);
    home->SetupCharacterBtns(false);
    auto* keshButton = home->RouteButton(Characters::Kesh);
    auto* corvanButton = home->RouteButton(Characters::Corvan);
    ASSERT_TRUE(keshButton && corvanButton);
    for (auto* route : {keshButton, corvanButton}) {
        EXPECT_FLOAT_EQ(route->EffectAmount(), 0);
        EXPECT_FALSE(route->lockedImage->gameObject().activeSelf());
        EXPECT_TRUE(route->infoBannerGroup->activeSelf());
    }
    const float progress = BookUtils::GetProgressThrough21Books(
        kesh, Characters::Kesh, *StoryCatalogue::Routes().Route(Characters::Kesh), MenuChoiceType::None);
    // The true share has to lie below the minimum, otherwise the check on the fill would pass
    // without the minimum being applied.
    ASSERT_LT(progress, CharacterRouteButton::kMinProgressFill);
    EXPECT_TRUE(keshButton->progressGroup->activeSelf());
    EXPECT_FLOAT_EQ(keshButton->progressFill->fillAmount(), CharacterRouteButton::kMinProgressFill);
    // Kesh's route has all its finale books here, Corvan's has not; Corvan has no position.
    EXPECT_TRUE(keshButton->completedLabelGroup->activeSelf());
    EXPECT_EQ(keshButton->completedLabelText->text(), "KESH");
    EXPECT_TRUE(corvanButton->ongoingLabelGroup->activeSelf());
    EXPECT_FALSE(corvanButton->completedLabelGroup->activeSelf());
    EXPECT_FALSE(corvanButton->progressGroup->activeSelf());
    EXPECT_FALSE(keshButton->newTag->activeSelf());

    // Set to grey by hand first, so that an end value of 0 can only come from the animation; sixty
    // frames are enough for it to finish.
    keshButton->ResetImageToGrey();
    keshButton->AnimationImageToColor(0.5f).Play();
    app.StepFrames(60);
    EXPECT_FLOAT_EQ(keshButton->EffectAmount(), 0);
}

// The popup opens on the side the mapping names, carried by a lifeless copy of the tapped
// button drawn above the catcher; a tap on the catcher closes both.
TEST_F(RoutePopupTest, ThePopupOpensOnItsMappedSideAboveTheTapCatcher) {
    struct Case {
        std::size_t ring;
        int sideX, sideY;
    };
    // Ring slots 0 and 1 open their popup below the button and slot 4 above it. None of the three
    // moves it sideways, hence the zeros for x.
    for (const Case& c : {Case{0, 0, -1}, Case{1, 0, -1}, Case{4, 0, 1}}) {
        home->charButtons[c.ring]->Press();
        CharacterPopup* popup = home->popup.Get();
        ASSERT_NE(popup, nullptr) << c.ring;
        Engine::RectTransform* clone = CharacterPopupManager::rtClone.Get();
        Engine::Button* tapper = CharacterPopupManager::tapperButton.Get();
        ASSERT_TRUE(clone && tapper);
        // The popup hangs on the copy and not on the real button, so closing removes both together
        // and leaves the ring as it was.
        EXPECT_EQ(popup->transform().parent(), &clone->transform());
        // Later siblings are drawn on top. If the copy came before the catcher, the catcher would
        // take the taps meant for the popup.
        EXPECT_GT(clone->transform().GetSiblingIndex(), tapper->transform().GetSiblingIndex());
        const auto at = popup->gameObject().GetComponent<Engine::RectTransform>()->anchoredPosition();
        // The difference of the two comparisons is the sign of the value: for -180 it is 0 - 1 =
        // -1, and for 0 it is 0.
        EXPECT_EQ((at.x > 0) - (at.x < 0), c.sideX) << c.ring;
        EXPECT_EQ((at.y > 0) - (at.y < 0), c.sideY) << c.ring;
        // The copy is checked for its route and button components only after a frame has passed,
        // by when they must be gone, so that a tap on it does nothing.
        app.StepFrames(1);
        EXPECT_EQ(clone->gameObject().GetComponentInChildren<CharacterRouteButton>(true), nullptr);
        EXPECT_EQ(clone->gameObject().GetComponent<Engine::Button>(), nullptr);
        tapper->Press();
        app.StepFrames(1);
        EXPECT_EQ(home->popup.Get(), nullptr);
        // Both static handles have to read as empty again, since the next round opens its popup
        // through the same ones.
        EXPECT_FALSE(CharacterPopupManager::rtClone);
        EXPECT_FALSE(CharacterPopupManager::tapperButton);
    }
}

// A book of Kesh's released yesterday: the tag and the popup's icon show once the route is started.
TEST_F(RoutePopupTest, TheNewTagWaitsForTheRouteToBeStarted) {
    struct Releases : IStoryAccountServices {
        void RequestSegmentUpdate() override {}
        std::optional<std::string> ReleaseDatesText() override { return text; }
        std::string text;
    } account;
    // Yesterday is worked out from the current UTC time, so the release counts as recent on
    // whatever day the test runs.
    account.text = R"({"dates": [{"type": "RouteBook", "items": [{"name": "", "date": ")" +
                   Utils::GetUtcNow().AddDays(-1).ToString("yyyy-MM-dd'T'HH:mm:ss'Z'") +
                   R"(", "chars": 2, "item": 21, "version": 0}]}]})";
    StoryNeighbours::Account().SetBorrowed(account);
    SessionSaveFileManager session;
    // Adds a session manager, which the fixture's own hooks leave out.
    StoryManagers::Set([this] { return &story; }, [this] { return wallet.get(); }, [&session] { return &session; });
    const std::string icon = "<sprite=\"rewards\" index=5>";
    home->SetupCharacterBtns(false);
    EXPECT_FALSE(home->RouteButton(Characters::Kesh)->newTag->activeSelf());
    CharacterPopup* popup = OpenKesh();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->publishedBooksLabel->text().find(icon), std::string::npos);
    home->CloseRoutePopup();

    // The release data stays the same; only the finished chapter differs from the first half, so
    // it alone brings the tag. Corvan's button has to stay without one.
    kesh->SetHighestProgress(0, 0);
    home->SetupCharacterBtns(false);
    EXPECT_TRUE(home->RouteButton(Characters::Kesh)->newTag->activeSelf());
    EXPECT_FALSE(home->RouteButton(Characters::Corvan)->newTag->activeSelf());
    popup = OpenKesh();
    ASSERT_NE(popup, nullptr);
    EXPECT_NE(popup->publishedBooksLabel->text().find(icon), std::string::npos);
    home->CloseRoutePopup();
    // The account and the session are local objects, so the hooks go back to the fixture's state
    // before both disappear.
    StoryNeighbours::Account().Set(nullptr);
    StoryManagers::Set([this] { return &story; }, [this] { return wallet.get(); });
}

TEST_F(RoutePopupTest, APopupSetupShowsOnlyTheMappedSideAndNothingWithoutAnEntry) {
    using Side = UICharacterPopupSetup::PopupPosition;
    auto* object = UITemplateKit::Node("Button", host->dialogs, {150, 150});
    auto& positions = object->AddComponent<UICharacterPopupSetup>();
    positions.mapping[0] = {Characters::Kesh, Side::Left};
    positions.mapping[1] = {Characters::Vilme, Side::Right};
    CharacterPopup* left = positions.Setup(Characters::Kesh);
    ASSERT_NE(left, nullptr);
    // The button is 150 wide, so a popup on its left has to sit more than a full button width
    // away, and one on its right beyond +150.
    EXPECT_LT(left->gameObject().GetComponent<Engine::RectTransform>()->anchoredPosition().x, -150);
    // Setting up another character hides the side shown before, so one popup shows at a time. An
    // unmapped character gives null and hides that one as well.
    CharacterPopup* right = positions.Setup(Characters::Vilme);
    ASSERT_NE(right, nullptr);
    EXPECT_GT(right->gameObject().GetComponent<Engine::RectTransform>()->anchoredPosition().x, 150);
    EXPECT_FALSE(left->gameObject().activeSelf());
    EXPECT_EQ(positions.GetPopup(Side::Right), right);
    EXPECT_EQ(positions.GetPopup(Side::Top), nullptr);
    EXPECT_EQ(positions.Setup(Characters::Tharro), nullptr);
    EXPECT_FALSE(right->gameObject().activeSelf());
}

TEST_F(RoutePopupTest, TheTalesButtonIsLockedUntilABookIsDoneThenHighlightsUnreadTales) {
    TalesButton& tales = *home->talesButton;
    auto locked = std::make_shared<Engine::Sprite>();
    auto unread = std::make_shared<Engine::Sprite>();
    // Assigned before SetStoryMenuState, which picks the button's look from these fields.
    tales.lockedImage = locked;
    tales.talesHighlight.highlightedDefault = unread;
    home->SetStoryMenuState();
    auto* image = dynamic_cast<Engine::Image*>(tales.MainButton()->targetGraphic.Get());
    ASSERT_NE(image, nullptr);
    EXPECT_FALSE(tales.MainButton()->interactable());
    // A locked button swaps sprites and carries the locked picture both as its image and as its
    // disabled sprite. Once unlocked it has to go back to colour tint, or the swap would cover the
    // highlight.
    EXPECT_EQ(tales.MainButton()->transition, Engine::Selectable::Transition::SpriteSwap);
    EXPECT_EQ(image->sprite(), locked);
    EXPECT_EQ(tales.MainButton()->spriteState.disabledSprite, locked);

    // A highest progress of (0, 0), the first chapter of the first book, is already enough to
    // unlock the button.
    kesh->SetHighestProgress(0, 0);
    // The wallet needs this catalogue to tell which tales are unread; the ASSERT makes sure that
    // there is one before the highlight is checked.
    SaveServices::Catalogue().Set(std::make_shared<StoryCatalogue>());
    ASSERT_TRUE(wallet->AnyUnreadTalesScene());
    home->SetStoryMenuState();
    EXPECT_TRUE(tales.MainButton()->interactable());
    EXPECT_EQ(tales.MainButton()->transition, Engine::Selectable::Transition::ColorTint);
    EXPECT_EQ(image->sprite(), unread);
}

TEST_F(RoutePopupTest, AStartedRouteNamesTheChapterItOpensAndEscapeClosesThePopup) {
    kesh->SetHighestProgress(0, 0);
    CharacterPopup* popup = OpenKesh();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->mainProgressBarGroup->activeSelf());
    EXPECT_FALSE(popup->mainBookmark->gameObject().activeSelf());
    EXPECT_EQ(popup->greyNormalStatusLabel->text(), "UP NEXT");
    // After (0, 0) comes (0, 1): book index 0 shows as VI and chapter index 1 as 2.
    EXPECT_EQ(popup->greyNormalCurrentBookLabel->text(), "BOOK VI, CHAPTER 2");
    EXPECT_EQ(popup->normalButtonLabel->text(), "CONTINUE");
    // The popup names its close button as its back button, so both ways out run the same code and
    // neither starts a chapter.
    ASSERT_EQ(popup->GetBackButton(), popup->closeButton.Get());
    popup->GetBackButton()->Press();
    app.StepFrames(2);
    EXPECT_EQ(home->popup.Get(), nullptr);
    EXPECT_TRUE(Dialogs().empty());

    // A chapter in progress takes precedence over the one after the highest. Position (2, 1) reads
    // as Book VIII, chapter 2, and brings the bookmark with it.
    kesh->SetCurrentProgress(2, 1);
    popup = OpenKesh();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->greyNormalStatusLabel->text(), "READING");
    EXPECT_EQ(popup->greyNormalCurrentBookLabel->text(), "BOOK VIII, CHAPTER 2");
    EXPECT_TRUE(popup->mainBookmark->gameObject().activeSelf());
}

TEST_F(RoutePopupTest, EndingWidgetsStartTheirOwnEndingAndWaitForABookmarkedOne) {
    AtTheEndingPoint();
    kesh->mbUnlockedReverseEnding = true;
    // Upright has Book XX, index 14, behind it and so offers index 16, Book XXI. Reversed has
    // nothing read and begins at index 15, its own Book XX.
    kesh->SetHighestFinaleProgress(MenuChoiceType::Upright, 14, 0);
    CharacterPopup* popup = OpenKesh();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->greyUREndingGroup->activeSelf());
    EXPECT_FALSE(popup->greyNormalGroup->activeSelf());
    // No bookmark: each widget opens the next book of its own ending.
    EXPECT_EQ(popup->uprightWidget->progressLabel->text(), "BOOK XXI, CH 1");
    EXPECT_EQ(popup->reversedWidget->progressLabel->text(), "BOOK XX, CH 1");
    std::vector<RouteProgress> started;
    // Set up again with a recording callback in place of the popup's own, so the press reports
    // (15, 0) instead of starting that chapter.
    popup->reversedWidget->Reset();
    popup->reversedWidget->Setup(MenuChoiceType::Reversed, Characters::Kesh, *kesh, kesh->GetCurrentProgress(),
                                 *StoryCatalogue::Routes().Route(Characters::Kesh),
                                 [&](std::int32_t b, std::int32_t c, bool) { started.emplace_back(b, c); });
    popup->reversedWidget->ActionButton->Press();
    EXPECT_EQ(started, (std::vector<RouteProgress>{{15, 0}}));
    home->CloseRoutePopup();

    // Index 16 lies in the upright ending. Its widget can be pressed, while the reversed one still
    // names its next book but has to wait and shows its tooltip button.
    kesh->SetCurrentProgress(16, 0);
    popup = OpenKesh();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->uprightWidget->statusLabel->text(), "READING");
    EXPECT_TRUE(popup->uprightWidget->ActionButton->interactable());
    EXPECT_EQ(popup->uprightWidget->progressLabel->text(), "BOOK XXI, CH 1");
    EXPECT_EQ(popup->reversedWidget->statusLabel->text(), "UP NEXT");
    EXPECT_FALSE(popup->reversedWidget->ActionButton->interactable());
    EXPECT_TRUE(popup->reversedWidget->ToolTipButton->gameObject().activeSelf());
}

TEST_F(RoutePopupTest, EndingWidgetStates) {
    struct Case {
        const char* name;
        bool reverseUnlocked;
        RouteProgress reverseFinale;
        const char* status;
        const char* notice;
        UprightReversedWidget::SealState seal;
    };
    using Seal = UprightReversedWidget::SealState;
    // Index 17 is the reversed ending's last book, so a finale position there means completed. An
    // unlocked ending without a position is next up.
    const Case cases[] = {
        {"locked", false, {}, "", "NOT YET UNLOCKED", Seal::Locked},
        {"completed", true, {17, 0}, "COMPLETED", "", Seal::Completed},
        {"next up", true, {}, "UP NEXT", "", Seal::Normal},
    };
    // Six distinct seals, so the table shows which one each state takes.
    std::array<UprightReversedWidget::SealInfo, 6> seals;
    // Entries 0 to 2 are upright and 3 to 5 reversed, each group in the order of SealState, so the
    // reversed seal for a state lies at 3 plus that state.
    for (std::size_t i = 0; i < seals.size(); ++i)
        seals[i] = {i < 3 ? MenuChoiceType::Upright : MenuChoiceType::Reversed, static_cast<Seal>(i % 3),
                    std::make_shared<Engine::Sprite>()};
    AtTheEndingPoint();
    for (const Case& c : cases) {
        kesh->mbUnlockedReverseEnding = c.reverseUnlocked;
        // The rows share one save. Without setting the position back to -1, the (17, 0) of the
        // completed row would stay and the last row would read as completed too.
        if (c.reverseFinale.HasProgress())
            kesh->SetHighestFinaleProgress(MenuChoiceType::Reversed, c.reverseFinale.bookIndex,
                                           c.reverseFinale.chapterIndex);
        else
            kesh->mReversePosition = -1;
        CharacterPopup* popup = OpenKesh();
        ASSERT_NE(popup, nullptr) << c.name;
        UprightReversedWidget& widget = *popup->reversedWidget;
        // Opening the popup has already set the widget up with its own art. Reset and a second
        // Setup are needed for the seals assigned here to show.
        widget.sealInfo = seals;
        widget.Reset();
        widget.Setup(MenuChoiceType::Reversed, Characters::Kesh, *kesh, kesh->GetCurrentProgress(),
                     *StoryCatalogue::Routes().Route(Characters::Kesh), {});
        EXPECT_TRUE(widget.sealImage->gameObject().activeSelf()) << c.name;
        EXPECT_EQ(widget.sealImage->sprite(), widget.GetSprite(MenuChoiceType::Reversed, c.seal)) << c.name;
        EXPECT_EQ(widget.sealImage->sprite(), seals[3 + std::size_t(c.seal)].sprite) << c.name;
        EXPECT_EQ(widget.GetSprite(MenuChoiceType::None, c.seal), nullptr);
        EXPECT_EQ(widget.statusLabel->text(), c.status) << c.name;
        EXPECT_EQ(widget.notYetUnlockedLabel->text(), c.notice) << c.name;
        // A completed ending has no progress left to show, so that row alone hides the bar; in the
        // same way only the locked seal can be pressed.
        EXPECT_EQ(widget.progressBarGroup->activeSelf(), std::string(c.name) != "completed") << c.name;
        EXPECT_EQ(widget.SealButton->interactable(), std::string(c.name) == "locked") << c.name;
        home->CloseRoutePopup();
    }
}

} // namespace

namespace {

class BookViewTest : public RoutePopupTest {
protected:
    // The book screen shows the route of the current slot, so Kesh's is chosen before a test opens
    // it.
    BookViewTest() { story.SetCurrSaveSlot(1); }

    BookView& Open() {
        group->ShowBookView();
        // Gives the switch of screens and the unfolding of the open book time to finish.
        app.StepFrames(30);
        return *group->storyBookView;
    }

    // A row whose book is -1 stands for a chapter that isn't listed, so tests can compare the
    // number without handling a null. That row is static and stays valid; a found row refers into
    // the view's list and is good only until the list is rebuilt.
    static const BookView::ChapterRow& Row(const BookView& view, int book, int chapter) {
        for (const auto& row : view.ChapterButtons)
            if (row.book == book && row.chapter == chapter)
                return row;
        static const BookView::ChapterRow none = [] {
            BookView::ChapterRow row;
            row.book = -1;
            return row;
        }();
        return none;
    }
};

TEST_F(BookViewTest, AfterTheFirstChapterTheNextOneIsOpenAndTheRestLocked) {
    kesh->SetHighestProgress(0, 0);
    // The two preferences are what StoryFlow leaves behind when Kesh's first chapter ends: book 0
    // and slot 1. The screen uses the first one up on opening, so a later visit doesn't jump to
    // that book again.
    Engine::PlayerPrefs::SetInt(PlayerPrefConst::PREF_JUST_COMPLETED_CHAPTER, 0);
    Engine::PlayerPrefs::SetInt(StoryFlow::kJustCompletedChapterSlot, 1);
    const BookView& view = Open();
    EXPECT_EQ(view.openBook, 0);
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey(PlayerPrefConst::PREF_JUST_COMPLETED_CHAPTER));
    // With (0, 0) as the highest position, (0, 1) is next: open, highlighted and costing a key.
    // Both the chapter after it and the next book wait for it to be finished.
    EXPECT_FALSE(Row(view, 0, 0).locked);
    EXPECT_FALSE(Row(view, 0, 1).locked);
    EXPECT_TRUE(Row(view, 0, 1).highlighted);
    EXPECT_TRUE(Row(view, 0, 2).locked);
    EXPECT_TRUE(Row(view, 1, 0).locked);
    EXPECT_EQ(Row(view, 0, 1).mode, BookView::Mode::Key);
    // Without an unlocked ending no finale book is listed.
    EXPECT_EQ(Row(view, 14, 0).book, -1);
    ASSERT_FALSE(view.OtherButtons.empty());

    // A locked chapter says why; an open one leads to the chapter dialog.
    Row(view, 0, 2).widget->tooltipButton->Press();
    ASSERT_EQ(Dialogs().size(), 1u);
}

TEST_F(BookViewTest, AChapterInProgressLocksEveryOtherChapterAndOwnedBooksCostNoKey) {
    kesh->SetHighestProgress(1, 0);
    kesh->SetCurrentProgress(1, 1);
    wallet->SetBookOwned(Characters::Kesh, 0);
    wallet->SetBookOwned(Characters::Kesh, 1);
    const BookView& view = Open();
    EXPECT_EQ(view.openBook, 1);
    // The lock also covers chapters already read, such as (0, 0): while (1, 1) is in progress,
    // nothing else may be started.
    for (const auto& row : view.ChapterButtons)
        EXPECT_EQ(row.locked, !(row.book == 1 && row.chapter == 1)) << row.book << "," << row.chapter;
    // The bookmark goes before ownership, as book 1 is owned too. The owned book 0 costs nothing,
    // and book 2 keeps its key mode even while it is locked.
    EXPECT_EQ(Row(view, 1, 1).mode, BookView::Mode::Bookmark);
    EXPECT_EQ(Row(view, 0, 0).mode, BookView::Mode::None);
    EXPECT_EQ(Row(view, 2, 0).mode, BookView::Mode::Key);
    // Books VI and VII are owned: the first price button is Book VIII's, not yet for sale.
    ASSERT_FALSE(view.OtherButtons.empty());
    EXPECT_EQ(view.OtherButtons.front()->gameObject().transform().parent()->parent()->gameObject().name(), "Book2Body");
    EXPECT_FALSE(view.OtherButtons.front()->interactable());
}

TEST_F(BookViewTest, NoticesAndOpenBooksServeOnlyTheSlotThatSetThem) {
    kesh->SetHighestProgress(2, 0);
    kesh->SetCurrentProgress(2, 1);
    // Slot 3 is Corvan's. The unlock preference holds the slot as its value, while the finished
    // book has its slot in a second key. Neither matches Kesh's slot 1, so both are kept for
    // Corvan and the open book follows the position, 2 and not 5.
    Engine::PlayerPrefs::SetInt(PlayerPrefConst::PREF_JUST_UNLOCKED_REVERSE, 3);
    Engine::PlayerPrefs::SetInt(PlayerPrefConst::PREF_JUST_COMPLETED_CHAPTER, 5);
    Engine::PlayerPrefs::SetInt(StoryFlow::kJustCompletedChapterSlot, 3);
    const BookView& view = Open();
    EXPECT_TRUE(Dialogs().empty());
    EXPECT_TRUE(Engine::PlayerPrefs::HasKey(PlayerPrefConst::PREF_JUST_UNLOCKED_REVERSE));
    EXPECT_TRUE(Engine::PlayerPrefs::HasKey(PlayerPrefConst::PREF_JUST_COMPLETED_CHAPTER));
    EXPECT_EQ(view.openBook, 2);
}

TEST_F(BookViewTest, AnUnlistedBookToOpenKeepsAPositionOfTheRouteAndDropsOneOutsideIt) {
    kesh->SetHighestProgress(2, 0);
    kesh->SetCurrentProgress(2, 1);
    // A finale book while no ending is unlocked: not listed, but the position is sound.
    Engine::PlayerPrefs::SetInt(PlayerPrefConst::PREF_JUST_COMPLETED_CHAPTER, 14);
    Engine::PlayerPrefs::SetInt(StoryFlow::kJustCompletedChapterSlot, 1);
    BookView& view = Open();
    // The preference belongs to this slot but names a book that isn't in the list, so the first
    // book opens, not the one in progress.
    EXPECT_EQ(view.openBook, 0);
    EXPECT_EQ(kesh->GetCurrentProgress(), RouteProgress(2, 1));

    // Book 40 lies outside the route. Left in place, it would count as a chapter in progress and
    // lock the others behind one that can't be reached.
    kesh->SetCurrentProgress(40, 0);
    view.Shutdown();
    view.Initialize();
    EXPECT_EQ(view.openBook, 0);
    EXPECT_FALSE(kesh->GetCurrentProgress().HasProgress());
}

// The closing banner offers the other routes with books; choosing one rebuilds the screen for
// it. A completed Book XXI ending leaves the banner out.
TEST_F(BookViewTest, TheOtherRouteBannerLeadsToAnotherRouteUntilAnEndingIsComplete) {
    BookView& view = Open();
    ASSERT_TRUE(view.continueSoonBanner);
    // This catalogue has one other route with books: the banner shows the one there is.
    ASSERT_EQ(view.otherRoutes, (std::vector<Characters>{Characters::Corvan}));
    ASSERT_EQ(view.otherRouteButtons.size(), 1u);
    events.clear();
    view.otherRouteButtons[0]->Press();
    // The press rebuilds this same view for Corvan: slot and remembered character follow, and the
    // banner now offers Kesh in turn.
    EXPECT_EQ(story.CurrSaveSlot(), 3);
    EXPECT_EQ(StoryMainView::lastCharacter, Characters::Corvan);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().name, "otherplayableroutes_event");
    EXPECT_EQ(view.otherRoutes, (std::vector<Characters>{Characters::Kesh}));
    EXPECT_EQ(Row(view, 0, 2).book, 0);
    EXPECT_EQ(Row(view, 1, 0).book, -1) << "Corvan's route has one book";

    story.SetCurrSaveSlot(1);
    // Index 16 is the upright ending's last book. That one ending is enough to drop the banner,
    // although the reversed one was never unlocked.
    kesh->mbUnlockedUprightEnding = true;
    kesh->SetHighestFinaleProgress(MenuChoiceType::Upright, 16, 0);
    view.Shutdown();
    view.Initialize();
    EXPECT_FALSE(view.continueSoonBanner);
    EXPECT_TRUE(view.otherRoutes.empty());
}

// Banners zig-zag by book number, show what is bought, and the closed book of the chapter in
// progress carries the bookmark; the open book its decoration by ownership.
TEST_F(BookViewTest, BannersFollowTheBookNumberOwnershipAndTheChapterInProgress) {
    kesh->SetHighestProgress(1, 0);
    kesh->SetCurrentProgress(1, 1);
    wallet->SetBookOwned(Characters::Kesh, 0);
    // Makes book 0 open although the chapter in progress lies in book 1. That leaves book 1
    // closed, the state in which its bookmark shows.
    Engine::PlayerPrefs::SetInt(PlayerPrefConst::PREF_JUST_COMPLETED_CHAPTER, 0);
    Engine::PlayerPrefs::SetInt(StoryFlow::kJustCompletedChapterSlot, 1);
    const BookView& view = Open();
    ASSERT_EQ(view.openBook, 0);
    // Finds a banner by its object name, such as Book5Header for index 5; null when the book isn't
    // listed.
    const auto banner = [&](int book) -> BookBanner* {
        for (const auto& object : view.BookBanners)
            if (object && object->name() == "Book" + std::to_string(book) + "Header")
                return object->GetComponent<BookBanner>();
        return nullptr;
    };
    using Alignment = BookBanner::BannerAlignment;
    // The rows name book indices: 0 is Book VI, and 5, 6 and 7 are Books XI, XII and XIII, which
    // go left, centre and right in turn.
    for (const auto& [book, alignment] : {std::pair{0, Alignment::Left}, std::pair{5, Alignment::Left},
                                          std::pair{6, Alignment::Center}, std::pair{7, Alignment::Right}}) {
        BookBanner* at = banner(book);
        ASSERT_NE(at, nullptr) << book;
        const auto* expected = alignment == Alignment::Left    ? &at->backgroundLeft
                               : alignment == Alignment::Right ? &at->backgroundRight
                                                               : &at->backgroundCenter;
        EXPECT_EQ(at->currentBackground, expected) << book;
    }
    BookBanner& owned = *banner(0);
    BookBanner& inProgress = *banner(1);
    // The red channel is enough to tell the two text colours apart: 1 on a book that is owned, 0
    // on one that isn't.
    EXPECT_EQ(owned.currentBackground->bannerText->color().r, 1.0f);
    EXPECT_EQ(inProgress.currentBackground->bannerText->color().r, 0.0f);
    EXPECT_TRUE(owned.currentBackground->openOwned->gameObject().activeSelf());
    EXPECT_FALSE(owned.currentBackground->bookmarkObject->activeSelf());
    EXPECT_TRUE(inProgress.currentBackground->bookmarkObject->activeSelf());
    // The book isn't owned, but the decoration belongs to an open book, so it stays off until the
    // toggle below opens this one.
    EXPECT_FALSE(inProgress.currentBackground->openNotOwned->gameObject().activeSelf());
    EXPECT_FALSE(banner(2)->currentBackground->bookmarkObject->activeSelf());

    // Opened, the book in progress drops its bookmark and shows the not-owned decoration.
    ASSERT_NE(dynamic_cast<SuperToggle*>(inProgress.button.Get()), nullptr);
    dynamic_cast<SuperToggle*>(inProgress.button.Get())->SetIsOn(true);
    app.StepFrames(30);
    EXPECT_FALSE(inProgress.currentBackground->bookmarkObject->activeSelf());
    EXPECT_TRUE(inProgress.currentBackground->openNotOwned->gameObject().activeSelf());
}

// The finale banners are centred and narrowed so the section background shows at their sides.
TEST_F(BookViewTest, FinaleBannersAreCentredAndNarrowed) {
    kesh->SetHighestProgress(13, 0);
    kesh->mbUnlockedUprightEnding = true;
    const BookView& view = Open();
    // Only the upright ending is unlocked, so indices 14 and 16 are listed and 15 and 17 are not.
    // The count also guards the loop: if no name matched, its checks would be skipped without a
    // sound.
    int finales = 0;
    for (const auto& object : view.BookBanners) {
        const BookBanner* banner = object ? object->GetComponent<BookBanner>() : nullptr;
        ASSERT_NE(banner, nullptr);
        const bool finale = object->name() == "Book14Header" || object->name() == "Book16Header";
        if (!finale)
            continue;
        ++finales;
        EXPECT_EQ(banner->currentBackground, &banner->backgroundCenter);
        const auto& rect = *banner->currentBackground->background->GetComponent<Engine::RectTransform>();
        // offsetMin moves the left edge and offsetMax the right one, so shrinking from both sides
        // takes opposite signs.
        EXPECT_FLOAT_EQ(rect.offsetMin().x, float(BookView::kFinaleBannerShrink));
        EXPECT_FLOAT_EQ(rect.offsetMax().x, -float(BookView::kFinaleBannerShrink));
    }
    EXPECT_EQ(finales, 2);
}

TEST(BookViewPicksTest, RandomPicksKeepTwoOfTheCandidatesInTheirOrder) {
    const std::vector<Characters> all{Characters::Kesh, Characters::Vilme, Characters::Corvan, Characters::Tharro};
    // The pick is random and could come out in the right order by chance once, hence the repeats.
    for (int i = 0; i < 20; ++i) {
        const auto picked = BookView::PickRandomCharacters(all, 2);
        ASSERT_EQ(picked.size(), 2u);
        // Compares the places in the candidate list, so the order is kept even where the two picks
        // aren't neighbours.
        EXPECT_LT(std::find(all.begin(), all.end(), picked[0]), std::find(all.begin(), all.end(), picked[1]));
    }
    // With fewer candidates than asked for, the result is simply shorter.
    EXPECT_EQ(BookView::PickRandomCharacters({Characters::Vilme}, 2), std::vector<Characters>{Characters::Vilme});
}

// The section headers in the list, in list order.
std::vector<UprightReverseBtns*> SectionHeaders(const BookView& view) {
    std::vector<UprightReverseBtns*> found;
    // The containers hold other objects as well, and a handle may be empty; both are passed over.
    for (const auto& object : view.ChapterContainers)
        if (auto* header = object ? object->GetComponent<UprightReverseBtns>() : nullptr)
            found.push_back(header);
    return found;
}

// Index of the accordion entry holding that section header, or of that book's banner.
std::size_t EntryIndex(const BookView& view, const UprightReverseBtns* header, int book = -1) {
    const auto& items = view.mainAccordion->items;
    for (std::size_t i = 0; i < items.size(); ++i) {
        // A section header has no accordion header of its own: its entry is known by the layout
        // element that serves as its padding. A book's entry is known by its banner's name, and
        // that search runs only when the header passed in is null.
        if (header && items[i].padding.Get() == header->layout.Get())
            return i;
        if (!header && items[i].header &&
            items[i].header->gameObject().name() == "Book" + std::to_string(book) + "Header")
            return i;
    }
    // Not found gives the size, one past the last index, so the comparisons in the tests fail
    // instead of reading an entry that isn't there.
    return items.size();
}

TEST_F(BookViewTest, TheHeaderShowsTheCharactersBannerAndRouteSubtitle) {
    LocalizationManager::Instance()->UpdateSheet(
        {"Common", R"({"topnav.route": {"en-us": "Route"}})", DataBase::Common});
    GrimoireCharacterData pages;
    pages.info.push_back({});
    pages.info[0].character = Characters::Kesh;
    // Stored before the screen opens, because the header takes its colour while it is set up. The
    // text #ff0000 becomes (1, 0, 0, 1), with full alpha added.
    pages.info[0].charTextColor = "#ff0000";
    StoryAsset<GrimoireCharacterData>::Set(pages);
    const BookView& view = Open();
    ASSERT_TRUE(view.header);
    EXPECT_EQ(view.header->subTitle->text(), "Route");
    EXPECT_EQ(view.header->subTitle->color(), Engine::Color(1, 0, 0, 1));
}

// Without an unlocked ending no finale book is listed and the closing banners add both locked
// headers; a tap explains how to unlock an ending.
TEST_F(BookViewTest, WithoutAnEndingBothLockedHeadersCloseTheList) {
    LocalizationManager::Instance()->UpdateSheet(
        {"Common", R"({"uprev.desc": {"en-us": "Finish {0}"}})", DataBase::Common});
    const BookView& view = Open();
    EXPECT_FALSE(view.uprightSectionHeader);
    EXPECT_FALSE(view.reverseSectionHeader);
    for (int b = 14; b < 18; ++b)
        EXPECT_EQ(Row(view, b, 0).book, -1) << b;
    const auto headers = SectionHeaders(view);
    // The view keeps no pointer to these two, as the null checks above show, so they are looked up
    // in the list: upright first, then reversed.
    ASSERT_EQ(headers.size(), 2u);
    EXPECT_TRUE(headers[0]->uprightBtn->gameObject().activeSelf());
    EXPECT_TRUE(headers[1]->reverseBtn->gameObject().activeSelf());
    for (const auto* header : headers) {
        EXPECT_FLOAT_EQ(header->layout->preferredHeight(), float(BookView::kClosingHeaderHeight));
        EXPECT_FALSE(header->sectionBackground->gameObject().activeSelf());
        // Kesh's route is complete: the headers come before the other-route banner.
        EXPECT_LT(EntryIndex(view, header), view.mainAccordion->items.size() - 2);
    }
    // The character's name goes into {0}, so the pattern from the sheet reads Finish Kesh.
    headers[1]->reverseBtn->Press();
    ASSERT_EQ(Dialogs().size(), 1u);
    EXPECT_EQ(Dialogs().back()->desc->text(), "Finish Kesh");
}

// The upright ending unlocked: its header opens its section in the list with its books under a
// background that follows them; the reversed one closes the list, locked, without its books.
TEST_F(BookViewTest, AnUnlockedEndingOpensItsSectionAndTheLockedOneClosesTheList) {
    LocalizationManager::Instance()->UpdateSheet(
        {"Common", R"({"uprev.locked.desc": {"en-us": "{0} {1} locked"}, "app.reverse": {"en-us": "Reversed"}})",
         DataBase::Common});
    AtTheEndingPoint();
    BookView& view = Open();
    ASSERT_TRUE(view.uprightSectionHeader);
    EXPECT_FALSE(view.reverseSectionHeader);
    UprightReverseBtns& upright = *view.uprightSectionHeader;
    EXPECT_FLOAT_EQ(upright.layout->preferredHeight(), float(BookView::kSectionHeaderHeight));
    // An unlocked ending's header is only a title. The locked one further down stays pressable,
    // because a tap on it has to explain the lock.
    EXPECT_FALSE(upright.uprightBtn->interactable());
    EXPECT_EQ(Row(view, 14, 0).book, 14);
    EXPECT_EQ(Row(view, 16, 0).book, 16);
    EXPECT_EQ(Row(view, 15, 0).book, -1);
    // Header, Book XX at index 14 and Book XXI at index 16 follow each other with nothing between.
    // The background is measured over just these entries, so a stranger among them would not be
    // counted.
    EXPECT_EQ(EntryIndex(view, &upright) + 1, EntryIndex(view, nullptr, 14));
    EXPECT_EQ(EntryIndex(view, nullptr, 14) + 1, EntryIndex(view, nullptr, 16));
    ASSERT_EQ(view.uprightSectionBooks.size(), 2u);

    const auto headers = SectionHeaders(view);
    ASSERT_EQ(headers.size(), 2u);
    UprightReverseBtns& reversed = *headers[1];
    EXPECT_TRUE(reversed.reverseBtn->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(reversed.layout->preferredHeight(), float(BookView::kClosingHeaderHeight));
    // The pattern takes the character first and the ending second: {0} {1} locked becomes Kesh
    // Reversed locked.
    reversed.reverseBtn->Press();
    ASSERT_EQ(Dialogs().size(), 1u);
    EXPECT_EQ(Dialogs().back()->desc->text(), "Kesh Reversed locked");
    Dialogs().back()->greenButton0->Press();

    // Closing both books leaves the header's half, the spacings and the tail.
    ASSERT_TRUE(upright.sectionBackground->gameObject().activeSelf());
    // Each closed book adds its banner and one spacing. With a spacing of 10 and two banners of
    // 100, the sum is 75 + 10 + 25 + 2 * 110 = 330.
    float closed = 75 + upright.bgSpacing + 25;
    for (auto& book : view.uprightSectionBooks) {
        book.item->Close(0);
        closed += book.header->GetHeight() + upright.bgSpacing;
    }
    EXPECT_FLOAT_EQ(upright.rtSectionBackground->sizeDelta().y, closed);

    // Rebuilt, the old header no longer follows the old books.
    std::vector<AccordionEntry> old = view.uprightSectionBooks;
    view.Shutdown();
    view.Initialize();
    app.StepFrames(2);
    // An old item may be gone already. One that still lives must have no listener left, or a later
    // change of its height would reach a header that has been removed.
    for (auto& book : old)
        EXPECT_TRUE(!book.item || book.item->heightChanged().Empty());
}

TEST_F(BookViewTest, TheEndingsStateFollowsTheUnlockAndTheLastFinaleBook) {
    // Without a save the ending counts as locked, so callers needn't check for null first.
    EXPECT_EQ(BookView::GetURState(nullptr, false), UprightReverseBtns::URState::Locked);
    AtTheEndingPoint();
    // The second argument asks for the reversed ending, which stays locked here because only the
    // upright one was unlocked.
    EXPECT_EQ(BookView::GetURState(kesh, true), UprightReverseBtns::URState::Locked);
    EXPECT_EQ(BookView::GetURState(kesh, false), UprightReverseBtns::URState::UnLocked);
    kesh->SetHighestFinaleProgress(MenuChoiceType::Upright, 14, 0);
    EXPECT_EQ(BookView::GetURState(kesh, false), UprightReverseBtns::URState::UnLocked);
    // Index 14 is only the upright ending's first book; it takes index 16, the last, to turn the
    // state to Completed.
    kesh->SetHighestFinaleProgress(MenuChoiceType::Upright, 16, 0);
    EXPECT_EQ(BookView::GetURState(kesh, false), UprightReverseBtns::URState::Completed);
}

} // namespace

namespace {

// Fetches nothing: the download fails, or succeeds without loading the picture.
class FailingBundles final : public IStoryBundles {
public:
    bool succeed = false;
    std::vector<std::string> asked;
    std::optional<std::vector<AssetBundleManifestData>> Missing(const std::string& bundle) override {
        // Noted here and not in Download, so the list tells which bundle was looked up whether or
        // not the fetch then succeeds.
        asked.push_back(bundle);
        return std::vector<AssetBundleManifestData>{};
    }
    void Download(std::vector<AssetBundleManifestData>, std::function<void()> onSuccess,
                  std::function<void()> onFailure) override {
        succeed ? onSuccess() : onFailure();
    }
};

class CharacterViewTest : public StoryMainViewTest {
protected:
    CharacterViewTest() {
        MemoryData memories;
        MemoryData::CharacterMemoryData kesh;
        kesh.character = Characters::Kesh;
        kesh.sprites.resize(2);
        kesh.sprites[0].illustration.mName = "Assets/Art/Memories/kesh_bk06_1.png";
        // The display order runs against the order in the record: entry 0 has order 5 and entry 1
        // has order 1, so the first tile shows entry 1.
        kesh.sprites[0].displayOrder = 5;
        kesh.sprites[1].illustration.mName = "Assets/Art/Memories/kesh_bk07_1.png";
        kesh.sprites[1].displayOrder = 1;
        memories.data.push_back(kesh);
        StoryAsset<MemoryData>::Set(memories);
        StoryNeighbours::Bundles().SetBorrowed(bundles);
    }
    StorySelectView& Open(Characters c) {
        // The slot comes first, because ShowBookView builds the screen for whichever slot is
        // current.
        story.SetCurrSaveSlot(static_cast<std::int32_t>(c));
        group->ShowBookView();
        app.StepFrames(30);
        return *group->storySelectView;
    }
    FailingBundles bundles;
};

// A route without books opens on the biography with the book button off; a character without
// illustrations has the memories button off; back returns to the ring.
TEST_F(CharacterViewTest, TheBarFollowsTheRoutesBooksAndIllustrations) {
    StorySelectView& kesh = Open(Characters::Kesh);
    EXPECT_EQ(kesh.activeChild.Get(), kesh.bookView.Get());
    // The buttons stand in the order book, biography, memories, at indices 0, 1 and 2.
    EXPECT_TRUE(kesh.navButtons[0]->interactable());
    EXPECT_TRUE(kesh.navButtons[2]->interactable());

    // Going back to the ring first makes the next Open set the character screen up anew for the
    // other slot.
    group->ShowCharacterWheel();
    app.StepFrames(30);
    StorySelectView& vilme = Open(Characters::Vilme);
    EXPECT_EQ(vilme.activeChild.Get(), vilme.bioView.Get());
    EXPECT_FALSE(vilme.navButtons[0]->interactable());
    EXPECT_FALSE(vilme.navButtons[2]->interactable());
    // Set by hand, since this test didn't come through the ring's popup. Going back has to clear
    // it, or the tab would return to Vilme later on.
    StoryMainView::lastCharacter = Characters::Vilme;
    EXPECT_TRUE(vilme.bioView->Back());
    app.StepFrames(30);
    EXPECT_EQ(group->activeChild.Get(), group->storyViewMain.Get());
    EXPECT_EQ(StoryMainView::lastCharacter, Characters::None);
}

// The book button stands out while the route holds a chapter past the highest one read; the
// check mark gives way to the highlight.
TEST_F(CharacterViewTest, TheBookButtonIsHighlightedWhileTheRouteHasUnreadChapters) {
    const RouteProgress last = StoryCatalogue::Routes().Route(Characters::Kesh)->GetHighestBookChapterIndices();
    struct Case {
        RouteProgress highest;
        bool highlighted;
    };
    // Nothing read and one chapter short of the end both leave something unread; only the last
    // chapter itself turns the highlight off.
    for (const Case& c : {Case{{}, true}, Case{{last.bookIndex, last.chapterIndex - 1}, true}, Case{last, false}}) {
        SaveFileData& kesh = *story.GetSaveData(1);
        kesh.SetHighestProgress(c.highest.bookIndex, c.highest.chapterIndex);
        StorySelectView& view = Open(Characters::Kesh);
        StoryNavButton& book = *view.navButtons[0];
        EXPECT_EQ(book.IsHighlighted(), c.highlighted) << c.highest.bookIndex << "," << c.highest.chapterIndex;
        EXPECT_EQ(book.checkGraphic->activeSelf(), !c.highlighted);
        // The book screen is the one that is open, so the biography's button must not carry the
        // mark.
        EXPECT_FALSE(view.navButtons[1]->checkGraphic->activeSelf());
        group->ShowCharacterWheel();
        app.StepFrames(30);
    }
}

// Tiles follow the display order; the unlock index is the position in the record, so
// unlocking index 0 (display order 5) opens the second tile. A picture not loaded is fetched
// with its book's bundle; a failed fetch says so and leaves the gallery as it was.
TEST_F(CharacterViewTest, TheGalleryShowsTheDisplayOrderAndFetchesAMissingPicture) {
    wallet->AddIllustrationKey(Characters::Kesh, 0);
    StorySelectView& view = Open(Characters::Kesh);
    view.navButtons[2]->Press();
    app.StepFrames(30);
    MemoryView& gallery = *view.memoryView;
    ASSERT_EQ(view.activeChild.Get(), &gallery);
    ASSERT_EQ(gallery.tiles.size(), 2u);
    // Tile 0 shows entry 1, which is still locked, and tile 1 shows entry 0, which the key opened.
    // Mixing up tile number and entry number would unlock the wrong picture.
    EXPECT_EQ(gallery.tiles[0].index, 1);
    EXPECT_FALSE(gallery.tiles[0].button->interactable());
    EXPECT_EQ(gallery.tiles[1].index, 0);
    ASSERT_TRUE(gallery.tiles[1].button->interactable());

    gallery.tiles[1].button->Press();
    // The picture's name holds _bk06, which gives the bundle book06.
    EXPECT_EQ(bundles.asked, std::vector<std::string>{"book06"});
    ASSERT_EQ(Dialogs().size(), 1u);
    EXPECT_EQ(Dialogs().back()->descriptionKey, "assetbundles.tryagain");
    EXPECT_FALSE(gallery.memoryLargeCanvas->activeSelf());
    Dialogs().back()->greenButton0->Press();
    app.StepFrames(1);

    // A download that succeeds and still leaves the picture missing ends in the same notice.
    bundles.succeed = true;
    gallery.tiles[1].button->Press();
    // The earlier failure isn't remembered: the second tap asks for the bundle again.
    EXPECT_EQ(bundles.asked.size(), 2u);
    ASSERT_EQ(Dialogs().size(), 1u);
    EXPECT_EQ(Dialogs().back()->descriptionKey, "assetbundles.tryagain");
}

// Another route chosen from the book screen's closing banner brings that route's bar.
TEST_F(CharacterViewTest, AnotherRouteFromTheBookScreenRefreshesTheBar) {
    StorySelectView& view = Open(Characters::Kesh);
    ASSERT_TRUE(view.navButtons[2]->interactable());
    BookView& books = *view.bookView;
    ASSERT_EQ(books.otherRoutes, std::vector<Characters>{Characters::Corvan});
    // The press happens inside the book screen, but the bar belongs to the view around it, so the
    // change of route has to reach that one too.
    books.otherRouteButtons[0]->Press();
    app.StepFrames(30);
    EXPECT_EQ(story.CurrSaveSlot(), static_cast<std::int32_t>(Characters::Corvan));
    EXPECT_FALSE(view.navButtons[2]->interactable()) << "Corvan has no illustrations";
}

// Set up again after being scrolled down, the gallery starts from its top.
TEST_F(CharacterViewTest, TheGalleryOpensScrolledToTheTop) {
    MemoryData memories;
    // Fifteen entries are more than fit on the screen, which gives the gallery something to
    // scroll; the ASSERT further down confirms it.
    memories.data.push_back({Characters::Kesh, std::vector<MemoryData::MemorySprites>(15)});
    StoryAsset<MemoryData>::Set(memories);
    StorySelectView& view = Open(Characters::Kesh);
    view.navButtons[2]->Press();
    app.StepFrames(30);
    MemoryView& gallery = *view.memoryView;
    ASSERT_TRUE(gallery.scrollRect);
    // A vertical position of 0 is the bottom and 1 the top.
    gallery.scrollRect->SetVerticalNormalizedPosition(0);
    app.StepFrames(2);
    ASSERT_LT(gallery.scrollRect->verticalNormalizedPosition(), 0.01f) << "the tiles fit: nothing to scroll";
    gallery.Shutdown();
    gallery.Initialize();
    app.StepFrames(30);
    EXPECT_GT(gallery.scrollRect->verticalNormalizedPosition(), 0.99f);
}

TEST_F(CharacterViewTest, AMalformedPictureNameAsksForNoDownload) {
    MemoryData memories;
    memories.data.push_back({Characters::Kesh, {{}}});
    // Without a _bk part no bundle can be derived from the name, so the notice has to come without
    // a lookup or a download.
    memories.data[0].sprites[0].illustration.mName = "Assets/Art/Memories/kesh.png";
    StoryAsset<MemoryData>::Set(memories);
    wallet->AddIllustrationKey(Characters::Kesh, 0);
    StorySelectView& view = Open(Characters::Kesh);
    view.navButtons[2]->Press();
    app.StepFrames(30);
    ASSERT_EQ(view.memoryView->tiles.size(), 1u);
    view.memoryView->tiles[0].button->Press();
    EXPECT_TRUE(bundles.asked.empty());
    ASSERT_EQ(Dialogs().size(), 1u);
    EXPECT_EQ(Dialogs().back()->descriptionKey, "assetbundles.tryagain");
}

// Two taps within the second play the reaction once: the second finds the portrait disabled.
TEST_F(CharacterViewTest, ThePortraitReactsOncePerSecond) {
    StorySelectView& view = Open(Characters::Kesh);
    view.navButtons[1]->Press();
    app.StepFrames(30);
    BioView& bio = *view.bioView;
    ASSERT_EQ(view.activeChild.Get(), &bio);
    // Opening the biography may have made sounds of its own; only those of the two taps are
    // counted.
    host->sounds.clear();
    bio.characterTapped->Press();
    bio.characterTapped->Press();
    EXPECT_EQ(host->sounds.size(), 1u);
    EXPECT_FALSE(bio.characterTapped->interactable());
    // Seventy frames outlast the second for which the portrait is held off, after which it can be
    // tapped again.
    app.StepFrames(70);
    EXPECT_TRUE(bio.characterTapped->interactable());
}

} // namespace
