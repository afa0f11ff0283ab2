#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "boardgame/BoardGameIntroView.h"
#include "boardgame/BoardGameTemplates.h"
#include "boardgame/BoardGameView.h"
#include "core/analytics/AnalyticsSystem.h"
#include "core/app/AppTuningData.h"
#include "engine/core/GameObject.h"
#include "engine/io/PlayerPrefs.h"
#include "save/AppSaveFileManager.h"
#include "save/SaveServices.h"
#include "tests/boardgame/BoardGameScreenFixture.h"
#include "tests/dailies/DailiesTestSupport.h"
#include "tests/harness/AllOnToggles.h"
#include "tests/harness/HeadlessApp.h"
#include "tests/harness/RecordingAnalytics.h"
#include "tests/harness/RecordingUploads.h"
#include "tests/save/SaveTestSupport.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/CoinPurchaseData.h"
#include "ui/ModalDialog.h"
#include "ui/NameDialog.h"
#include "ui/UIHost.h"
#include "ui/UITemplates.h"

using namespace Talvorin;

namespace {

// Adds nothing to UIMenuView: the tests compare its address with the shell's active child, so it
// needs no play logic of its own.
class StandInPage final : public Engine::Cloneable<StandInPage, UIMenuView> {};

class BoardGameIntroViewTest : public BoardGameTesting::ScreenFixture<BoardGameTesting::PricedHost> {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        AnalyticsSystem::Configure(toggles,
                                   std::make_unique<Testing::RecordingAnalytics<DailiesTesting::Event>>(
                                       events, [](IAnalytic& a) -> std::optional<DailiesTesting::Event> {
                                           // Dropping the other analytics here lets a test read an
                                           // empty list as "no reward was reported", whatever else
                                           // the page sends.
                                           if (a.EventName() != "got_reward") {
                                               return std::nullopt;
                                           }
                                           return DailiesTesting::Event{a.EventName(), a.Attributes(), a.Metrics()};
                                       }));
    }
    // Nothing here clears the sound list, so a count covers the whole test so far, not just the
    // latest click.
    int Sounds(const std::string& name) const {
        return static_cast<int>(std::count(host.sounds.begin(), host.sounds.end(), name));
    }
    // `withGamePage`: a stand-in play page beside the landing page.
    void Open(bool withGamePage) {
        view = BoardGameView::Open();
        // An ASSERT returns from the function it stands in, so Open must stay void, and a failure
        // here does not by itself end the calling test.
        ASSERT_NE(view, nullptr);
        view->gameView = nullptr; // the shipped play page stands aside for these
        if (withGamePage) {
            auto* page = Engine::GameObject::Create("gameView", &view->gameObject());
            game = &page->AddComponent<StandInPage>();
            // The page starts inactive, so the tests can tell that the shell really switched to
            // it.
            page->SetActive(false);
            view->gameView = game;
            view->childViews.push_back(game);
        }
        intro = static_cast<BoardGameIntroView*>(view->introView.Get());
        // The landing page is started over because gameView was changed after the shell opened;
        // Shutdown comes first so that Initialize does not run twice in a row.
        intro->Shutdown();
        intro->Initialize();
    }
    ModalDialog* Dialog() const { return host.dialogs->GetComponentInChildren<ModalDialog>(); }
    // Returns a reference into the save, so a test can set the count directly. The hearts on
    // screen do not follow such a write until DisplayGameLives runs.
    std::int32_t& Plays() { return appSave->GetBoardGameSaveData().mNumPlaysRemain; }

    Testing::AllOnToggles toggles;
    std::vector<DailiesTesting::Event> events;
    BoardGameView* view = nullptr;
    BoardGameIntroView* intro = nullptr;
    UIMenuView* game = nullptr;
};

TEST_F(BoardGameIntroViewTest, AFirstVisitFillsThePlaysAndStartSpendsOneOnlyWhenThePlayPageTakesIt) {
    Open(false);
    const int allowance = tuning.NumBoardGamePlays;
    EXPECT_EQ(intro->heartHolder->childCount(), allowance);
    EXPECT_EQ(intro->FilledHearts(), allowance) << "a record never refilled gets the whole allowance";
    EXPECT_TRUE(intro->RewardViewBtn->gameObject().activeSelf()) << "the shell holds both pages";
    EXPECT_TRUE(intro->GalleryBtn->gameObject().activeSelf());

    intro->StartGameBtn->onClick.Invoke();
    EXPECT_EQ(Plays(), allowance) << "no play page: the play is kept";
    EXPECT_TRUE(intro->StartGameBtn->interactable());
    view->Close();

    // The second visit starts from the full allowance that the first one left in the save, so the
    // later check for one less measures this spend alone.
    Open(true);
    // Earlier steps may have asked for uploads too, so the test compares against this count
    // instead of expecting a fixed number.
    const auto uploadsBefore = uploads.appRequests.size();
    appSave->AddCoins(25);
    intro->StartGameBtn->onClick.Invoke();
    // The last heart punches and empties first; the play is spent after.
    EXPECT_TRUE(intro->Animating());
    // The block count is 1 while the heart animates and must return to 0, otherwise the player
    // would be left without input.
    EXPECT_EQ(host.blocks, 1);
    EXPECT_EQ(Sounds("lifeuse"), 1);
    EXPECT_EQ(Plays(), allowance);
    EXPECT_TRUE(events.empty());
    app->StepFrames(60);
    EXPECT_EQ(host.blocks, 0);
    EXPECT_EQ(Plays(), allowance - 1);
    EXPECT_EQ(view->activeChild.Get(), game);
    ASSERT_GT(uploads.appRequests.size(), uploadsBefore);
    EXPECT_FALSE(uploads.appRequests.back()) << "the spend asks for an upload, not forced";
    ASSERT_EQ(events.size(), 1u);
    const auto& reward = events[0];
    EXPECT_EQ(reward.Attr("content_id"), "AmorvanePlay");
    EXPECT_EQ(reward.Attr("content_type"), "QVSession");
    EXPECT_EQ(reward.Attr("currency_type"), "ExtraPlays");
    EXPECT_EQ(reward.Attr("view"), "BoardGame");
    EXPECT_EQ(reward.Metric("quantity"), 1);
    EXPECT_EQ(reward.Metric("cost"), 1);
    EXPECT_EQ(reward.Metric("player_coins"), 25);
}

TEST_F(BoardGameIntroViewTest, ALandingPageClosedWhileAHeartEmptiesKeepsThePlayAndLetsGoOfTheInput) {
    Open(true);
    const int allowance = tuning.NumBoardGamePlays;
    intro->StartGameBtn->onClick.Invoke();
    // Five frames stop partway through the animation. The ASSERT below proves that, since closing
    // after it had finished would test nothing.
    app->StepFrames(5);
    ASSERT_TRUE(intro->Animating());
    view->Close();
    // The same 60 frames are enough to spend the play when the page stays open, so a leftover
    // callback would have had time to fire.
    app->StepFrames(60);
    EXPECT_EQ(host.blocks, 0);
    EXPECT_EQ(Plays(), allowance);
    EXPECT_TRUE(events.empty());
}

TEST_F(BoardGameIntroViewTest, OutOfPlaysOffersAFullSetOnlyWithAPrice) {
    Open(true);
    Plays() = 0;
    // The count was written behind the page's back, so the hearts have to be redrawn by hand.
    intro->DisplayGameLives();
    EXPECT_EQ(intro->FilledHearts(), 0);

    // No price entry: the dialog offers only the way back, and cancelling gives the buttons back.
    intro->StartGameBtn->onClick.Invoke();
    auto* dialog = Dialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->greenButton0->gameObject().activeSelf());
    EXPECT_FALSE(intro->StartGameBtn->interactable());
    dialog->redButton0->onClick.Invoke();
    app->StepFrames(60);
    EXPECT_TRUE(intro->StartGameBtn->interactable());
    EXPECT_EQ(Plays(), 0);

    // Priced: buying fills the allowance and spends one at once.
    CoinPurchaseItem item;
    item.productId = BoardGameIntroView::kExtraPlaysPriceId;
    // The bundle's second number is the price: the button shows 40, and 100 coins become 60.
    item.bundles.push_back({1, 40});
    host.prices = CoinPurchaseData{{item}};
    appSave->AddCoins(100);
    intro->StartGameBtn->onClick.Invoke();
    dialog = Dialog();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->greenButton0->gameObject().activeSelf());
    EXPECT_EQ(dialog->greenButton0moneyLabel->text(), "40");
    dialog->greenButton0->onClick.Invoke();
    // Two frames are enough for the purchase to reach the save but too few to fill the hearts,
    // which is why the saved count is ahead of the display here.
    app->StepFrames(2);
    EXPECT_EQ(appSave->Coins(), 60);
    EXPECT_EQ(Plays(), tuning.NumBoardGamePlays) << "bought at once, shown heart by heart";
    EXPECT_EQ(host.blocks, 1);
    EXPECT_LT(intro->FilledHearts(), tuning.NumBoardGamePlays);
    // The refill plays one sound per heart, so its length grows with the allowance; waiting for
    // the page switch, with 600 as the limit, avoids a fixed frame count.
    ASSERT_TRUE(app->RunUntil([&] { return view->activeChild.Get() == game; }, 600));
    EXPECT_EQ(Sounds("liferefill"), tuning.NumBoardGamePlays);
    EXPECT_EQ(Sounds("lifeuse"), 1);
    EXPECT_EQ(host.blocks, 0);
    EXPECT_EQ(Plays(), tuning.NumBoardGamePlays - 1);
}

TEST_F(BoardGameIntroViewTest, APlayerWithoutNameOrPronounsIsAskedFirst) {
    // Either missing value alone must bring up the prompt, so each asking case leaves out just one
    // of them.
    struct Case {
        const char* name;
        PronounSet pronouns;
        bool asked;
    } cases[] = {
        {"Ren", PronounSet::TheyThem, false}, {"", PronounSet::TheyThem, true}, {"Ren", PronounSet::None, true}};
    for (const auto& c : cases) {
        appSave->SetPlayerName(c.name);
        appSave->SetPronounSet(c.pronouns);
        Open(false);
        EXPECT_EQ(host.dialogs->GetComponentInChildren<NameDialog>() != nullptr, c.asked) << c.name;
        view->Close();
        // A dialog left over would be found by the next case. DestroyImmediate matters: with a
        // deferred destroy the child count would not fall and this loop would not end.
        while (host.dialogs->childCount() > 0) {
            Engine::Object::DestroyImmediate(host.dialogs->children().back());
        }
    }
}

TEST_F(BoardGameIntroViewTest, BackFromTheLandingPageClosesTheBoardGame) {
    // The header's back (the page's handler) and the shell's own button, which the device key presses.
    for (bool ownButton : {false, true}) {
        Open(false);
        // The Ref turns false once the view is destroyed, which a raw pointer could not show.
        Engine::Ref<BoardGameView> ref = view;
        ASSERT_EQ(view->GetBackButton(), view->backButton.Get());
        if (ownButton) {
            view->backButton->onClick.Invoke();
        } else {
            EXPECT_TRUE(intro->Back());
        }
        app->StepFrames(2);
        EXPECT_FALSE(ref) << ownButton;
    }
}

} // namespace
