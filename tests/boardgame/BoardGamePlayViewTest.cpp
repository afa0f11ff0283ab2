/*
 * Plays board games on a small line-shaped board through BoardGamePlayView, from the choice of
 * opponents to the result, and checks what the page shows on the way. FixedPages answers for the
 * opponent and results pages, and Open hands the board, rules and encounter texts to the page
 * before it starts the game. The helpers then look for whatever can be tapped, tap it and step
 * frames until a condition holds. Page, save, dialog layer, input block count and the session
 * counters are all looked at from outside, so a test can see whether something was left behind.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "boardgame/BoardGameAvatarDialog.h"
#include "boardgame/BoardGameEncounterContent.h"
#include "boardgame/BoardGameEncounterStage.h"
#include "boardgame/BoardGameInstance.h"
#include "boardgame/BoardGamePlayView.h"
#include "boardgame/BoardGameTemplates.h"
#include "boardgame/BoardGameView.h"
#include "boardgame/QVEncounterDialog.h"
#include "boardgame/QVPlayerToken.h"
#include "boardgame/QVSessionData.h"
#include "boardgame/QVSpinnerDialog.h"
#include "core/app/AppTuningData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "foundation/Seam.h"
#include "save/AppSaveFileManager.h"
#include "save/SaveServices.h"
#include "tests/boardgame/BoardGameScreenFixture.h"
#include "tests/boardgame/BoardGameTestSupport.h"
#include "tests/harness/HeadlessApp.h"
#include "tests/harness/RecordingUploads.h"
#include "tests/save/SaveTestSupport.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/CoinPurchaseData.h"
#include "ui/ModalDialog.h"
#include "ui/UIHost.h"
#include "ui/UITemplates.h"

using namespace Talvorin;
using namespace BoardGameTesting;

namespace {

// The cast is to a reference, so an object without a RectTransform throws instead of giving a
// meaningless position.
Engine::Vector2 UiTestRect(Engine::GameObject& object) {
    return dynamic_cast<Engine::RectTransform&>(object.transform()).anchoredPosition();
}
Engine::Vector2 UiTestRect(QVPlayerToken& token) { return UiTestRect(token.gameObject()); }

// Takes the place of the pages before and after a game, so a test decides the opponents and can
// count how often a result was handed over.
class FixedPages final : public IBoardGamePages {
public:
    std::vector<BoardGameCharacter> opponents;
    std::vector<GameResult> results;
    // Calls onChosen before it returns, so the opponents are known without a frame being stepped.
    bool ChooseOpponents(BoardGameView&, std::function<void(std::vector<BoardGameCharacter>)> onChosen) override {
        onChosen(opponents);
        return true;
    }
    // The false says that no results page was shown, and the view then goes back to its landing
    // page.
    bool ShowResults(BoardGameView&, const GameResult& result) override {
        results.push_back(result);
        return false;
    }
};

class BoardGamePlayViewTest : public ScreenFixture<> {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        // FixedPages is filled before any view opens. A test that wants other opponents changes
        // them after this and before the game starts.
        pages->opponents = kOpponents;
        // The pages and the seed are set on the classes, not on one view, so they outlive a test
        // unless TearDown clears them.
        BoardGameView::Pages().Set(pages);
        BoardGamePlayView::SetFixedSeed(7);
        // A returning player: the first-time tips have been seen (their own test clears them).
        auto& flags = appSave->GetBoardGameSaveData().mQVFileData;
        flags.showedGoals = flags.showedPowerupGifted = flags.showedSivvelInfo = flags.showedNightMode = true;
        flags.showedBadMoveInfo = true;
    }
    void TearDown() override {
        // Cleared while the app is still up, so neither the fixed pages nor the seed reaches the
        // next test.
        BoardGameView::Pages().Set(nullptr);
        BoardGamePlayView::SetFixedSeed(std::nullopt);
        ScreenFixture::TearDown();
    }
    // Opens the view and starts a game with the given content. Content and encounters must be in
    // place before SetView, which is what starts the game. It also fills view and play, which the
    // tapping helpers use, so a test that opens the page by hand has to set both itself.
    BoardGamePlayView& Open(BoardGamePlayView::Content content = {LineBoard(), LineRules()}) {
        view = BoardGameView::Open();
        play = static_cast<BoardGamePlayView*>(view->gameView.Get());
        play->UseContent(std::move(content));
        if (encounters) {
            play->UseEncounters(encounters);
        }
        view->SetView(BoardGameView::BoardGameSubView::Game);
        return *play;
    }
    std::shared_ptr<BoardGameEncounterContent> encounters; // the shipped ones when none
    // Lists the modal dialogs a player could see, the topmost last. A destroyed object can still
    // be a child of the layer for a while, so dialogs waiting for destruction are left out;
    // otherwise a test could press a button on one that is already gone.
    std::vector<ModalDialog*> Dialogs() const {
        std::vector<ModalDialog*> out;
        for (auto* child : host.dialogs->children()) {
            auto* dialog = child->GetComponent<ModalDialog>();
            if (dialog && !dialog->gameObject().IsDestroyPending() && dialog->gameObject().activeSelf()) {
                out.push_back(dialog);
            }
        }
        return out;
    }
    std::vector<QVEncounterDialog*> Encounters() const {
        std::vector<QVEncounterDialog*> out;
        for (auto* child : host.dialogs->children()) {
            auto* dialog = child->GetComponent<QVEncounterDialog>();
            // An encounter dialog can also be on its way out without being destroyed yet, so
            // closing ones are skipped as well.
            if (dialog && !dialog->Closing() && !dialog->gameObject().IsDestroyPending() &&
                dialog->gameObject().activeSelf()) {
                out.push_back(dialog);
            }
        }
        return out;
    }
    bool NoDialogs() const { return Dialogs().empty() && Encounters().empty(); }
    // One tap a player would make now, as the autoplay does: the wheel, a dialog's green
    // button, the first destination. False when nothing could be tapped.
    bool TapSomething() {
        // The order of the checks matters: the wheel, the stage's line, a modal dialog, an
        // encounter, and the destinations last. A destination is therefore tapped only when
        // nothing else is asking for an answer.
        auto* spinner = play->spinner.Get();
        if (spinner && spinner->IsOpen() && spinner->tapButton->interactable()) {
            spinner->tapButton->Press();
            return true;
        }
        if (play->stage && play->stage->WaitingForTap()) {
            play->stage->continueButton->Press();
            return true;
        }
        auto dialogs = Dialogs();
        // The button must be visible as well as interactable, since a dialog without a green
        // button may still hold a hidden one.
        if (!dialogs.empty() && dialogs.back()->greenButton0 && dialogs.back()->greenButton0->interactable() &&
            dialogs.back()->greenButton0->gameObject().activeInHierarchy()) {
            dialogs.back()->greenButton0->Press();
            return true;
        }
        // This local list hides the member of the same name, which holds the encounter texts.
        if (auto encounters = Encounters(); !encounters.empty() && encounters.back()->greenButton0->interactable()) {
            encounters.back()->greenButton0->Press();
            return true;
        }
        auto nodes = play->TappableNodes();
        if (!nodes.empty()) {
            nodes.front()->Press();
            return true;
        }
        return false;
    }
    // Taps through the start until the human's destinations can be tapped.
    bool TapUntilDestinations() {
        return app->RunUntil(
            [&] {
                // Looks before it taps. TapSomething runs only while there is no destination, so
                // this helper cannot make the move it is waiting for.
                if (!play->TappableNodes().empty()) {
                    return true;
                }
                TapSomething();
                return false;
            },
            2000);
    }
    // Taps once per check until the view holds a result. False means the game was still running
    // after the given number of frames.
    bool PlayToTheEnd(int frames = 20000) {
        return app->RunUntil(
            [&] {
                TapSomething();
                return view->lastResult.has_value();
            },
            frames);
    }

    // Shared with the global setting, so a test can read the results from it even after the view
    // has let go.
    std::shared_ptr<FixedPages> pages = std::make_shared<FixedPages>();
    BoardGameView* view = nullptr;
    BoardGamePlayView* play = nullptr;
};

TEST_F(BoardGamePlayViewTest, TheBoardShowsEveryNodeAndLinkAndATokenPerPlayerOnItsSpawn) {
    auto& page = Open();
    auto* game = page.Game();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(page.nodeLayer->childCount(), 5);
    // Five nodes in a row have four neighbouring pairs. Each pair is linked both ways, so drawing
    // every direction would give eight.
    EXPECT_EQ(page.linkLayer->childCount(), 4) << "a two-way link is drawn once";
    EXPECT_EQ(page.playerGroup->childCount(), 2);
    auto* human = page.GetPlayerToken(BoardGameCharacter::Player);
    ASSERT_NE(human, nullptr);
    EXPECT_TRUE(human->Hovering()) << "the marker is the human's alone";
    EXPECT_FALSE(page.GetPlayerToken(BoardGameCharacter::Kesh)->Hovering());
    // The page works out where a player stands on a node, and the token has to be at that spot and
    // not merely on the right node.
    const auto at = page.PathingLocation(game->Human(), game->Human()->location);
    EXPECT_NEAR(UiTestRect(*human).x, at.x, 0.01f);
}

TEST_F(BoardGamePlayViewTest, AGameTappedThroughEndsOnTheLandingPageWithEveryWaitAndBlockLetGo) {
    auto& page = Open();
    ASSERT_TRUE(PlayToTheEnd());
    // Exactly one entry shows that the end of the game was not reported twice, even though the
    // tapping went on until the result was seen.
    ASSERT_EQ(pages->results.size(), 1u) << "the results page is asked once";
    EXPECT_EQ(view->activeChild.Get(), view->introView.Get()) << "no results page: back to the landing page";
    EXPECT_EQ(page.Game(), nullptr) << "the page closed with its game";
    EXPECT_EQ(page.playerGroup->childCount() + page.nodeLayer->childCount(), 0);
    EXPECT_EQ(host.blocks, 0);
    EXPECT_FALSE(Engine::Tweens::IsTweening(BoardGamePlayView::kTweenId));
}

TEST_F(BoardGamePlayViewTest, TheRollWheelLandsOnTheRollAndTheDestinationsShowAfterIt) {
    auto& page = Open();
    // Nothing is tapped here, since the wheel opens by itself when the human's turn begins.
    ASSERT_TRUE(app->RunUntil([&] { return page.spinner->IsOpen(); }, 2000));
    EXPECT_TRUE(page.TappableNodes().empty()) << "the wheel comes first";
    page.spinner->tapButton->Press();
    EXPECT_EQ(host.blocks, 1) << "input is blocked while it turns";
    ASSERT_TRUE(
        app->RunUntil([&] { return page.spinner->State() == QVSpinnerDialog::SpinState::AfterShowOverlay; }, 600));
    EXPECT_EQ(host.blocks, 0);
    // A roll of 1 rests on the slice reading 1, in its middle.
    const float angle = page.spinner->spinner->transform().localEulerAngles().z;
    // Folds the angle into 0 to 360, also when it is negative or several turns long: -330 stays
    // -330 in the inner fmod, becomes 30 with the 360 added, and the outer fmod keeps it.
    const float rest = std::fmod(std::fmod(angle, 360.0f) + 360.0f, 360.0f);
    // The wheel has six slices of 60 degrees, and the 1 is on slices 0 and 3. Their middles are 0
    // * 60 + 30 = 30 and 3 * 60 + 30 = 210, and either is a right answer.
    EXPECT_TRUE(std::abs(rest - 30.0f) < 0.5f || std::abs(rest - 210.0f) < 0.5f) << rest;
    page.spinner->tapButton->Press();
    EXPECT_FALSE(page.spinner->IsOpen());
    EXPECT_EQ(page.TappableNodes().size(), 1u) << "one step from 000: only 001";
}

TEST_F(BoardGamePlayViewTest, TheFamiliarsWheelShowsTheOpponentsThenTheCourtierAndStopsOnTheOutcome) {
    // The page as built, with no game running to take the wheel over.
    auto* root = Engine::GameObject::Create("root");
    auto& spinner = *BoardGameTemplates::BuildPlayView(*root).spinner;
    // Three opponents and the courtier make four slices, with the courtier on slice 3.
    ASSERT_EQ(spinner.sivvelWheelSlices.size(), 4u);
    const std::vector<BoardGameCharacter> opponents = {BoardGameCharacter::Kesh, BoardGameCharacter::Vilme,
                                                       BoardGameCharacter::Corvan};
    // The courtier and resting values vary from case to case, while the target depends on the
    // giver alone.
    struct Case {
        BoardGameCharacter giver;
        int courtier, resting, target;
    };
    // Vilme is second among the opponents, so the wheel must stop on slice 1. With no giver, or
    // with Tharro, who is not an opponent here, it must stop on the courtier's slice 3.
    for (const Case c : {Case{BoardGameCharacter::Vilme, 2, 0, 1}, Case{BoardGameCharacter::None, 3, 3, 3},
                         Case{BoardGameCharacter::Tharro, 0, 1, 3}}) {
        SCOPED_TRACE(c.target);
        int overlays = 0;
        bool closed = false;
        // Both callbacks hold references to this round's locals, so the wheel must be closed again
        // before the round ends. The same spinner then opens for the next case, which also shows
        // that it starts afresh.
        spinner.OpenSivvelWheel(
            "title", "tap", c.giver, opponents, c.courtier, c.resting,
            [&](QVSpinnerDialog&, QVSpinnerDialog::SpinState state) {
                overlays += state == QVSpinnerDialog::SpinState::AfterShowOverlay ? 1 : 0;
            },
            [&] { closed = true; });
        EXPECT_EQ(spinner.Type(), QVSpinnerDialog::WheelType::Sivvel);
        EXPECT_EQ(spinner.Target(), c.target);
        EXPECT_TRUE(spinner.sivvelWheelPanel->activeSelf());
        EXPECT_FALSE(spinner.spinner->activeSelf()) << "only the familiar's wheel shows";
        for (int i = 0; i < 4; ++i) {
            EXPECT_TRUE(spinner.sivvelWheelSlices[static_cast<std::size_t>(i)]->gameObject().activeSelf()) << i;
        }
        // The first tap sets the wheel turning, and the one after the overlay closes it.
        spinner.Tap();
        ASSERT_TRUE(
            app->RunUntil([&] { return spinner.State() == QVSpinnerDialog::SpinState::AfterShowOverlay; }, 600));
        const float angle = spinner.sivvelSpinner->transform().localEulerAngles().z;
        const float rest = std::fmod(std::fmod(angle, 360.0f) + 360.0f, 360.0f);
        // Four slices are 90 degrees each, with the middle 45 degrees in: slice 1 rests at 135 and
        // slice 3 at 315.
        EXPECT_NEAR(rest, 90.0f * static_cast<float>(c.target) + 45.0f, 0.5f);
        EXPECT_GE(overlays, 1);
        spinner.Tap();
        EXPECT_TRUE(closed);
    }
    // There is no courtier for index 4, and the lookup answers with null instead of reading past
    // its sprites.
    EXPECT_EQ(spinner.GetCourtier(4), nullptr);
    EXPECT_EQ(*spinner.GetCourtier(1), spinner.sivvelBrathwenSprite);
    // The page was built by hand under its own root, so the test has to remove it itself.
    Engine::Object::Destroy(root);
}

TEST_F(BoardGamePlayViewTest, SpinDegreesRestInTheMiddleOfTheTarget) {
    struct Case {
        int slices, target;
        float current, expected;
    };
    // The result is how far to turn from the current angle to the middle of the target. For six
    // slices, slice 4 has its middle at 270, and from 130 that leaves 140. For seven slices the
    // width is cut to 51 whole degrees, so slice 2 has its middle at 2.5 * 51 = 127.5.
    for (const auto& c : {Case{6, 4, 130, 140}, Case{7, 2, 0, 127.5f}, Case{6, 0, 0, 30}}) {
        EXPECT_FLOAT_EQ(QVSpinnerDialog::SpinDegrees(c.slices, c.target, c.current), c.expected)
            << c.slices << " " << c.target;
    }
    // The numbers 1 to 3 appear twice on the wheel. The first run starts at slice 0 and the second
    // at slice 3, so a 3 from the second run is slice 5.
    EXPECT_EQ(QVSpinnerDialog::RollSlice(1, false), 0);
    EXPECT_EQ(QVSpinnerDialog::RollSlice(1, true), 3);
    EXPECT_EQ(QVSpinnerDialog::RollSlice(3, true), 5);
}

TEST_F(BoardGamePlayViewTest, LeavingMidSpinLetsGoOfTheBlockAndKeepsThePlaySpent) {
    auto& page = Open();
    // Read after the game has started. Leaving must not change it, unlike a game that could not
    // start at all, which gives its play back.
    const auto plays = appSave->GetBoardGameSaveData().mNumPlaysRemain;
    ASSERT_TRUE(app->RunUntil([&] { return page.spinner->IsOpen(); }, 2000));
    page.spinner->tapButton->Press();
    // Five frames are too few for the wheel to stop, so the leave question comes up while input is
    // still blocked.
    app->StepFrames(5);
    ASSERT_EQ(host.blocks, 1);
    // Cancelling resumes the board and keeps the game.
    view->Back();
    auto dialogs = Dialogs();
    ASSERT_FALSE(dialogs.empty());
    // With true as the second argument a paused tween does not count, so this tells a board that
    // is holding still from one that is moving.
    EXPECT_FALSE(Engine::Tweens::IsTweening(BoardGamePlayView::kTweenId, true)) << "the board pauses while asked";
    ASSERT_TRUE(dialogs.back()->redButton0->gameObject().activeInHierarchy());
    EXPECT_FALSE(dialogs.back()->purpleButton0->gameObject().activeInHierarchy());
    // Green means staying: the board's tweens run again and the same page and game are still
    // there.
    dialogs.back()->greenButton0->Press();
    app->StepFrames(2);
    EXPECT_TRUE(Engine::Tweens::IsTweening(BoardGamePlayView::kTweenId, true));
    EXPECT_EQ(view->activeChild.Get(), play);
    ASSERT_NE(page.Game(), nullptr);

    view->Back();
    // Asked for again because the earlier list points at a dialog that has since been answered.
    dialogs = Dialogs();
    ASSERT_FALSE(dialogs.empty());
    // Red means leaving, which has to end the game, release the wheel's block and show the landing
    // page.
    dialogs.back()->redButton0->Press();
    app->StepFrames(2);
    EXPECT_EQ(view->activeChild.Get(), view->introView.Get());
    EXPECT_EQ(host.blocks, 0);
    EXPECT_EQ(page.Game(), nullptr);
    EXPECT_EQ(appSave->GetBoardGameSaveData().mNumPlaysRemain, plays);
}

TEST_F(BoardGamePlayViewTest, NightFromTheFirstRoundShowsTheNightBoard) {
    auto rules = LineRules();
    // Rounds count from 0, so night falls with the very first one.
    rules.nightStartRound = 0;
    auto& page = Open({LineBoard(), rules});
    // No taps are made while waiting, so the night look must come from the start of the game and
    // not from a move.
    ASSERT_TRUE(app->RunUntil([&] { return page.IsNightLook(); }, 600));
    ASSERT_TRUE(PlayToTheEnd());
}

TEST_F(BoardGamePlayViewTest, APresentationMissingAPartSkipsItAndTheGameStillEnds) {
    // Each round takes one part away from a freshly opened page. The steps of Open are written out
    // here because the part has to be gone after the view opens but before the game starts.
    for (const char* part : {"stage", "spinner", "banner", "tokens"}) {
        SCOPED_TRACE(part);
        auto* opened = BoardGameView::Open();
        auto* page = static_cast<BoardGamePlayView*>(opened->gameView.Get());
        const std::string which = part;
        if (which == "stage") {
            page->stage = nullptr;
        } else if (which == "spinner") {
            page->spinner = nullptr;
        } else if (which == "banner") {
            page->banner = nullptr;
        } else {
            page->playerGroup = nullptr;
        }
        page->UseContent({LineBoard(), LineRules()});
        // The tapping helpers work through these two members. Without them they would still point
        // at the page of the round before.
        view = opened;
        play = page;
        opened->SetView(BoardGameView::BoardGameSubView::Game);
        ASSERT_TRUE(PlayToTheEnd());
        EXPECT_EQ(host.blocks, 0);
        // The view is closed and a frame stepped so that the next round does not find this one's
        // objects on the screen.
        opened->Close();
        app->StepFrames(1);
    }
}

TEST_F(BoardGamePlayViewTest, AGameThatCannotRunGivesThePlayBack) {
    // These opponents cannot be made into a game on this board. The page has to notice that at the
    // start and back out.
    pages->opponents = {BoardGameCharacter::Kesh, BoardGameCharacter::Kesh, BoardGameCharacter::Vilme};
    view = BoardGameView::Open();
    auto& page = *static_cast<BoardGamePlayView*>(view->gameView.Get());
    page.UseContent({LineBoard(), LineRules()});
    // Set by hand to what is left once a play has been paid for, so giving it back shows as 1
    // becoming 2.
    appSave->GetBoardGameSaveData().mNumPlaysRemain = 1; // the one left after the spend
    view->SetView(BoardGameView::BoardGameSubView::Game);
    app->StepFrames(2);
    EXPECT_EQ(page.Game(), nullptr);
    EXPECT_EQ(view->activeChild.Get(), view->introView.Get());
    EXPECT_EQ(appSave->GetBoardGameSaveData().mNumPlaysRemain, 2);
    EXPECT_FALSE(view->lastResult) << "no game, no result";
}

} // namespace

namespace {

TEST_F(BoardGamePlayViewTest, TheExtraTurnIsOfferedOnlyWithAPriceAndABuyPlaysOneMoreRound) {
    auto rules = LineRules();
    rules.rounds = 1;
    rules.winHearts = 99; // nobody wins: the last round ends about to lose
    bool offered = false;
    // Plays on until done holds and notes whether an offer came up. TapSomething must not run
    // during an offer, because it would press green and buy the turn. done is checked first, so a
    // caller waiting for the offer gets it unanswered, while a caller waiting for the result has
    // it refused.
    auto until = [&](auto done) {
        return app->RunUntil(
            [&] {
                offered |= play->OfferingExtraTurn();
                if (done()) {
                    return true;
                }
                if (!play->OfferingExtraTurn()) {
                    TapSomething();
                } else if (auto dialogs = Dialogs(); !dialogs.empty()) {
                    dialogs.back()->redButton0->Press(); // a later offer is refused
                }
                return false;
            },
            20000);
    };
    // No price: as if refused, the game ends at once.
    Open({LineBoard(), rules});
    // host.prices is still empty here, so there is nothing to offer and the lost game goes
    // straight to its result without a winner.
    ASSERT_TRUE(until([&] { return view->lastResult.has_value(); }));
    EXPECT_FALSE(offered);
    EXPECT_EQ(view->lastResult->winner, BoardGameCharacter::None);
    view->Close();
    app->StepFrames(1);

    CoinPurchaseItem item;
    item.productId = BoardGamePlayView::kExtraTurnPriceId;
    item.bundles.push_back({1, 30});
    host.prices = CoinPurchaseData{{item}};
    // Brings the balance to exactly 30, whatever it was, so the purchase takes the last coin.
    appSave->AddCoins(30 - appSave->Coins());
    // Refusing comes first because it leaves the 30 coins for the round that buys.
    for (const bool buy : {false, true}) {
        SCOPED_TRACE(buy ? "bought" : "refused");
        Open({LineBoard(), rules});
        ASSERT_TRUE(until([&] { return play->OfferingExtraTurn(); }));
        auto dialogs = Dialogs();
        ASSERT_FALSE(dialogs.empty());
        (buy ? dialogs.back()->greenButton0 : dialogs.back()->redButton0)->Press();
        // Time for the answer to take effect before coins and rounds are looked at.
        app->StepFrames(30);
        if (buy) {
            ASSERT_NE(play->Game(), nullptr);
            // The rules give one round and the purchase adds one, which makes two.
            EXPECT_EQ(play->Game()->manager.GetTotalRounds(), 2) << "exactly one round more";
            EXPECT_EQ(appSave->Coins(), 0) << "the exact price is enough";
        } else {
            EXPECT_EQ(appSave->Coins(), 30);
        }
        // The offer just answered was noted as well, so it is cleared here. From now on offered
        // stands only for a further offer.
        offered = false;
        ASSERT_TRUE(until([&] { return view->lastResult.has_value(); }));
        EXPECT_EQ(offered, buy) << "a bought round ends about to lose again, and that offer is refused";
        view->Close();
        app->StepFrames(1);
    }
}

TEST_F(BoardGamePlayViewTest, AMoveThatStaysOnItsNodeTakesAMomentAndNoWalk) {
    auto& page = Open();
    auto* human = page.Game()->Human();
    auto* token = page.GetPlayerToken(BoardGameCharacter::Player);
    // Start and end are the same node, so the 1.5 seconds asked for are not used and the tween
    // lasts a hundredth of a second. The token must not start its walk for it.
    auto stay = page.MoveTokenOnPath(*token, {human->location, human->location}, 1.5f);
    EXPECT_NEAR(stay.Duration(), 0.01f, 1e-4f);
    EXPECT_EQ(token->Animation(), QVPlayerToken::ClipType::Idle);
    // Stopped so that it does not move the token at the same time as the walk below.
    stay.Kill();
    auto* next = human->location->neighbors.front();
    auto walk = page.MoveTokenOnPath(*token, {human->location, next}, 1.0f);
    EXPECT_EQ(token->Animation(), QVPlayerToken::ClipType::Walk);
    EXPECT_NEAR(walk.Duration(), 1.0f, 1e-4f);
    // Long enough for the one-second walk to finish, after which the token must be idle again.
    app->StepFrames(70);
    EXPECT_EQ(token->Animation(), QVPlayerToken::ClipType::Idle);
    // The token is flipped when the walk leads to a larger x, so the expected value is worked out
    // from the two places and not from the shape of the board.
    EXPECT_EQ(token->Flipped(), page.PathingLocation(human, next).x > page.PathingLocation(human, human->location).x)
        << "it faces the way it walked";
}

TEST_F(BoardGamePlayViewTest, TheAvatarButtonHoldsTheBoardUntilANewFigureIsChosenThenTheTokenIdlesInIt) {
    // The save starts with the Magician, so choosing Tollo is a real change of figure.
    appSave->GetBoardGameSaveData().mAvatarId = BoardGameAvatarType::Magician;
    auto& page = Open();
    auto* human = page.Game()->Human();
    auto* token = page.GetPlayerToken(BoardGameCharacter::Player);
    // A walk started by hand gives the test a board tween of its own, with which it can see the
    // board being held and let go.
    auto walk = page.MoveTokenOnPath(*token, {human->location, human->location->neighbors.front()}, 1.0f);
    // The session counter may already hold something, so only the step of one is checked.
    const int tolloBefore = QVSessionData::Current().GetValue("tollo_used");
    ASSERT_TRUE(page.avatarButton);
    page.avatarButton->Press();
    BoardGameAvatarDialog* dialog = nullptr;
    for (auto* child : host.dialogs->children()) {
        if (auto* found = child->GetComponent<BoardGameAvatarDialog>(); found && child->activeSelf()) {
            dialog = found;
        }
    }
    ASSERT_NE(dialog, nullptr);
    app->StepFrames(30);
    EXPECT_FALSE(walk.IsPlaying()) << "the board waits while the figure is chosen";
    dialog->choices[4]->button->onClick.Invoke(); // Tollo, the fifth of the dialog's order
    dialog->confirmButton->onClick.Invoke();
    // Confirming lets the paused walk go on, yet the token shows its idle clip, since the new
    // figure starts out idle.
    EXPECT_TRUE(walk.IsPlaying());
    EXPECT_EQ(appSave->GetBoardGameSaveData().mAvatarId, BoardGameAvatarType::Tollo);
    EXPECT_EQ(token->Animation(), QVPlayerToken::ClipType::Idle);
    EXPECT_EQ(QVSessionData::Current().GetValue("tollo_used"), tolloBefore + 1);
}

} // namespace

TEST_F(BoardGamePlayViewTest, FirstTimeTipsShowOnceAndTheSecondRoundsGiftComesBetweenTheWheelAndTheDestinations) {
    auto& flags = appSave->GetBoardGameSaveData().mQVFileData;
    // flags refers into the save itself, so this clears the tips that SetUp marked as seen, and
    // the game treats the player as new.
    flags = {};
    auto& save = appSave->GetBoardGameSaveData();
    auto& page = Open();
    // The goals tip holds the game before its start banner and wheel; its flag is kept at once.
    ASSERT_TRUE(app->RunUntil([&] { return !Dialogs().empty(); }, 600));
    EXPECT_TRUE(flags.showedGoals);
    ASSERT_FALSE(uploads.appRequests.empty());
    EXPECT_FALSE(uploads.appRequests.back());
    // Two seconds' worth of waiting would be plenty for the banner and the wheel to show if the
    // tip did not hold them back.
    app->StepFrames(120);
    EXPECT_FALSE(page.spinner->IsOpen());
    Dialogs().back()->greenButton0->Press();
    ASSERT_TRUE(app->RunUntil([&] { return page.spinner->IsOpen(); }, 600));

    bool giftSeen = false;
    ASSERT_TRUE(app->RunUntil(
        [&] {
            auto dialogs = Dialogs();
            // The gift's flag is set as its tip opens, so the flag together with an open dialog
            // picks out this tip among the others.
            if (!giftSeen && flags.showedPowerupGifted && !dialogs.empty()) {
                giftSeen = true;
                // Rounds count from 0, so 1 is the second round.
                EXPECT_EQ(page.Game()->manager.GetRound(), 1);
                EXPECT_TRUE(page.TappableNodes().empty()) << "the destinations wait for the tip";
                EXPECT_EQ(save.GetPowerUp(BoardGamePowerUpType::Move1Space), 0) << "given when it closes";
                dialogs.back()->greenButton0->Press();
                for (auto type : {BoardGamePowerUpType::Move1Space, BoardGamePowerUpType::Move2Space,
                                  BoardGamePowerUpType::SummonNPC}) {
                    EXPECT_EQ(save.GetPowerUp(type), 1) << Runtime::EnumToString(type);
                }
                EXPECT_FALSE(page.TappableNodes().empty());
                // Leaves without a tap, since the dialog has just been answered and the
                // destinations that appeared belong to the next frame.
                return false;
            }
            TapSomething();
            return view->lastResult.has_value();
        },
        20000));
    EXPECT_TRUE(giftSeen);

    // A second game shows neither tip again.
    const auto requests = uploads.appRequests.size();
    view->SetView(BoardGameView::BoardGameSubView::Game);
    ASSERT_TRUE(app->RunUntil([&] { return page.spinner->IsOpen(); }, 600));
    EXPECT_TRUE(Dialogs().empty());
    EXPECT_EQ(uploads.appRequests.size(), requests);
}

TEST_F(BoardGamePlayViewTest, ASummonIsIntroducedChosenOnTheScrimAndConfirmedBeforeItHappens) {
    auto rules = LineRules();
    rules.rounds = 1;
    rules.winHearts = 9;
    // The summon is the only power-up the rules allow, so it is the one on button 0.
    BoardGamePowerUp summon;
    summon.type = BoardGamePowerUpType::SummonNPC;
    summon.effect.type = static_cast<int>(BoardGameEffects::EffectType::SummonNPC);
    rules.availablePowerups = {summon};
    // Exactly one in stock, so the 0 at the end shows that the summon was paid for once.
    appSave->GetBoardGameSaveData().AddPowerUp(BoardGamePowerUpType::SummonNPC, 1);
    auto& page = Open({LineBoard(), rules});
    ASSERT_TRUE(TapUntilDestinations());
    page.powerupButtons[0]->Press();
    ASSERT_TRUE(app->RunUntil([&] { return !Dialogs().empty(); }, 300)) << "the summon is explained first";
    // While the explanation is open nobody can be chosen yet and the scrim stays hidden.
    EXPECT_TRUE(page.TappableTokens().empty());
    EXPECT_FALSE(page.characterSelectScrim->gameObject().activeSelf());
    Dialogs().back()->greenButton0->Press();
    ASSERT_TRUE(app->RunUntil([&] { return Dialogs().empty(); }, 300));
    app->StepFrames(60);
    auto& scrim = *page.characterSelectScrim;
    EXPECT_TRUE(scrim.gameObject().activeSelf());
    EXPECT_NEAR(scrim.alpha, 1.0f, 0.01f);
    // Kesh's copy and the glowing copy of the summon button.
    ASSERT_EQ(scrim.gameObject().childCount(), 2);
    auto* glow = scrim.gameObject().children().back()->FindChild("glow");
    ASSERT_NE(glow, nullptr);
    EXPECT_TRUE(glow->activeSelf());
    EXPECT_TRUE(page.powerupButtons[0]->interactable()) << "the summon can still be switched off";
    // Kesh is the only opponent in this game, so there is one token to choose.
    auto tokens = page.TappableTokens();
    ASSERT_EQ(tokens.size(), 1u);
    auto* kesh = page.GetPlayerToken(BoardGameCharacter::Kesh);
    EXPECT_EQ(tokens.front(), kesh);

    const auto* keshPlayer = page.Game()->GetPlayer(BoardGameCharacter::Kesh);
    // The id is copied because location moves to another node when the summon happens.
    const std::string before = keshPlayer->location->id;
    kesh->mainButton->Press();
    ASSERT_EQ(Dialogs().size(), 1u);
    // Red closes the question only. The choice stays open, nothing has moved, and Kesh can be
    // tapped again.
    Dialogs().back()->redButton0->Press();
    app->StepFrames(30);
    EXPECT_EQ(page.TappableTokens().size(), 1u) << "cancelled, the choice stays open";
    EXPECT_EQ(scrim.gameObject().childCount(), 2);
    EXPECT_EQ(keshPlayer->location->id, before);

    kesh->mainButton->Press();
    ASSERT_EQ(Dialogs().size(), 1u);
    Dialogs().back()->greenButton0->Press();
    // The copies and the taps go at once with the confirmation, while the scrim itself needs some
    // frames to fade before it is hidden.
    EXPECT_TRUE(page.TappableTokens().empty());
    EXPECT_EQ(scrim.gameObject().childCount(), 0);
    app->StepFrames(60);
    EXPECT_FALSE(scrim.gameObject().activeSelf());
    EXPECT_EQ(keshPlayer->location->id, "000") << "summoned onto the human";
    EXPECT_EQ(appSave->GetBoardGameSaveData().GetPowerUp(BoardGamePowerUpType::SummonNPC), 0);
}

TEST_F(BoardGamePlayViewTest, TwoOpponentsMeetOnTheStageCorvanOnTheRightAndTheLineWaitsForTaps) {
    // At every place of the line the meeting is authored with Corvan's line first.
    std::string meetings;
    // Having the same text at each place means it does not matter where the two tokens happen to
    // stand.
    for (const int place : {1, 4, 5, 7, 10}) {
        meetings +=
            std::string(meetings.empty() ? "" : ",") + R"({"location": )" + std::to_string(place) +
            R"(, "npc1": {"speaker": 7, "text": "Corvan opens"}, "npc2": {"speaker": 6, "text": "Kesh answers"}})";
    }
    encounters = std::make_shared<BoardGameEncounterContent>();
    encounters->text = BoardGameText::Read(R"({"npcEncounterText": [)" + meetings + "]}");
    auto& page = Open();
    auto& engine = page.Game()->manager;
    // Brings the game to a point where the engine waits for no animation, so the wait seen next
    // can only come from the meeting.
    ASSERT_TRUE(TapUntilDestinations());
    ASSERT_FALSE(engine.WaitingForAnimation());
    auto& stage = *page.stage;
    // Corvan is named first here, but the stage puts him on the right by its own rule and not by
    // the order of the arguments.
    page.PresentMeeting(BoardGameCharacter::Corvan, BoardGameCharacter::Kesh);
    EXPECT_TRUE(engine.WaitingForAnimation());
    ASSERT_TRUE(app->RunUntil([&] { return stage.WaitingForTap(); }, 300));
    EXPECT_LT(UiTestRect(stage.portraitLeft->gameObject()).x, 0.0f);
    EXPECT_GT(UiTestRect(stage.portrait->gameObject()).x, 0.0f);
    // A later sibling is drawn over an earlier one, so the higher index is the one in front.
    EXPECT_GT(stage.portraitLeft->gameObject().GetSiblingIndex(), stage.portrait->gameObject().GetSiblingIndex())
        << "with Corvan there, the left one stands in front";
    // The one with the text's first line speaks first, whichever side it stands on.
    EXPECT_EQ(stage.nameLabel->text(), "Corvan");
    EXPECT_EQ(stage.lineLabel->text(), "Corvan opens");

    // Stepping many frames shows that the line does not move on by itself.
    app->StepFrames(120);
    EXPECT_TRUE(stage.WaitingForTap()) << "a line waits for its tap";
    stage.continueButton->Press();
    EXPECT_EQ(stage.nameLabel->text(), "Kesh");
    EXPECT_EQ(stage.lineLabel->text(), "Kesh answers");
    stage.continueButton->Press();
    ASSERT_TRUE(app->RunUntil([&] { return !stage.Showing(); }, 300));
    // Only when the stage has gone may the engine continue, or the game would run on behind the
    // meeting.
    EXPECT_FALSE(engine.WaitingForAnimation());
}

TEST_F(BoardGamePlayViewTest, ANightGambleTurnsTheWheelOntoItsOutcomeBeforeTheResult) {
    EXPECT_EQ(QVSpinnerDialog::NightSlice(true, false, false), 0);
    EXPECT_EQ(QVSpinnerDialog::NightSlice(true, true, true), 4);
    EXPECT_EQ(QVSpinnerDialog::NightSlice(false, true, false), 3);
    // The amount in the second effect decides the outcome: 0 makes the gamble a loss and 2 makes
    // it a win.
    for (int risk : {0, 2}) {
        SCOPED_TRACE(risk);
        auto rules = LineRules();
        rules.nightStartRound = 0;
        rules.winHearts = 9;
        rules.rounds = 8;
        BoardGameEffectData pick;
        pick.type = static_cast<int>(BoardGameEffects::EffectType::PickEffect);
        // The first effect is the safe choice with one step, the second is the gamble.
        pick.effects = {DayBumpFromSource(1), DayBumpFromSource(risk)};
        rules.bumpEffectNightData = pick;
        // Cleared so that the counters compared at the end hold this game's gambles and not those
        // of the round before.
        QVSessionData::Current().Clear();
        // Kesh's night line at every place of the line, and a winning line per night text.
        std::string places;
        std::string nights;
        for (const int place : {1, 4, 5, 7, 10}) {
            places += std::string(places.empty() ? "" : ",") + R"({"place": )" + std::to_string(place) +
                      R"(, "isNight": true, "keshDefault": {"text": "kesh at night"}})";
        }
        // All three night texts carry the same winning line, so it is heard whichever of them is
        // picked.
        for (int i = 0; i < 3; ++i) {
            nights += std::string(nights.empty() ? "" : ",") + R"({"safeText": "s", "riskText": "r", "keshWin": )" +
                      R"({"speaker": 6, "text": "kesh won"}})";
        }
        encounters = std::make_shared<BoardGameEncounterContent>();
        encounters->text = BoardGameText::Read(R"({"dayEncounterText": {"locations": [)" + places +
                                               R"(]}, "nightEncounterText": [)" + nights + "]}");
        auto& page = Open({LineBoard(), rules});
        std::vector<int> targets;
        std::set<std::string> said;
        bool resultAfterWheel = true;
        ASSERT_TRUE(app->RunUntil(
            [&] {
                // The stage shows a line only for a while, so each frame is looked at and what was
                // said is collected in a set.
                if (page.stage->Showing()) {
                    said.insert(page.stage->lineLabel->text());
                }
                auto* spinner = page.spinner.Get();
                // The roll wheel also opens in this game. The fixture has no text for its title,
                // so the label shows the key and the two wheels can be told apart by it.
                const bool gambleWheel = spinner->IsOpen() && spinner->titleLabel->text() != "qv.spin.roll.title";
                // None is the state before the wheel is tapped, and the target is already known
                // then. TapSomething taps it in the same pass, so each gamble is noted once, which
                // the count against the session below relies on.
                if (gambleWheel && spinner->State() == QVSpinnerDialog::SpinState::None) {
                    targets.push_back(spinner->Target());
                    resultAfterWheel &= NoDialogs();
                }
                auto dialogs = Encounters();
                // The gamble has to be pressed before TapSomething is reached, since that would
                // take the green button and with it the safe choice.
                if (!dialogs.empty() && dialogs.back()->purpleButton0->gameObject().activeInHierarchy() &&
                    dialogs.back()->purpleButton0->interactable()) {
                    dialogs.back()->purpleButton0->Press(); // always the gamble
                    return false;
                }
                if (NoDialogs() && !spinner->IsOpen() && !page.TappableNodes().empty()) {
                    // TapSomething would take the first destination, but going to the last one
                    // leads to Kesh sooner and so to a gamble.
                    page.TappableNodes().back()->Press(); // down the line, where the opponent is
                    return false;
                }
                TapSomething();
                return view->lastResult.has_value();
            },
            20000));
        ASSERT_FALSE(targets.empty()) << (view->lastResult ? Runtime::EnumToString(view->lastResult->winner) : "-")
                                      << " " << QVSessionData::Current().DebugString();
        EXPECT_TRUE(resultAfterWheel) << "the result dialog waits for the wheel";
        EXPECT_TRUE(said.count("kesh at night")) << "the choice says the place's night line";
        EXPECT_EQ(said.count("kesh won"), risk > 0 ? 1u : 0u) << "a won gamble says the giver's winning line";
        // Winning slices are the odd ones and losing slices the even ones, so the parity shows
        // whether the wheel agrees with the outcome.
        for (int target : targets) {
            EXPECT_EQ(target % 2, risk > 0 ? 1 : 0) << target;
        }
        const auto& session = QVSessionData::Current();
        // Each wheel seen must have been counted as one gamble. With 0 all of them were lost, and
        // with 2 none.
        EXPECT_EQ(session.GetValue("nightriskchoices"), static_cast<int>(targets.size()));
        EXPECT_EQ(session.GetValue("nightriskchoices_lose"), risk > 0 ? 0 : static_cast<int>(targets.size()));
        view->Close();
    }
}

TEST_F(BoardGamePlayViewTest, AHeartWonPunchesItsCounter) {
    auto rules = LineRules();
    rules.rounds = 8;
    auto& page = Open({LineBoard(), rules});
    auto& icon = page.heartCounterIcons[0]->gameObject();
    // The icon is at rest first, so a tween seen later must come from the heart.
    EXPECT_FALSE(Engine::Tweens::IsTweening(&icon));
    ASSERT_TRUE(app->RunUntil(
        [&] {
            // rfind with position 0 can match only at the start, so this asks whether the text
            // begins with 1/. A text such as 1/3 passes and 0/3 does not.
            if (page.heartCounterTexts[0]->text().rfind("1/", 0) == 0) {
                return true;
            }
            if (NoDialogs() && !page.spinner->IsOpen() && !page.TappableNodes().empty()) {
                // Meeting the opponent is what can bring a heart, so the token is sent down the
                // line instead of to the first destination.
                page.TappableNodes().back()->Press(); // towards the opponent
                return false;
            }
            TapSomething();
            return false;
        },
        20000))
        << page.heartCounterTexts[0]->text() << " " << QVSessionData::Current().DebugString();
    // The wait ends in the very pass that finds the new count, so the punch must still be running.
    // No frame may be stepped before this check.
    EXPECT_TRUE(Engine::Tweens::IsTweening(&icon));
    app->StepFrames(120);
    EXPECT_FALSE(Engine::Tweens::IsTweening(&icon));
    EXPECT_NEAR(icon.transform().localScale().x, 1.0f, 0.01f) << "the punch ends where it began";
}
