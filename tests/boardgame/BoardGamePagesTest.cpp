/*
 * Drives the board game's results and rewards pages on a headless app, and checks which title data
 * may replace the built-in loot box tuning. The page tests share one pattern: put postcards in the
 * save, open a page on the view that PagesTest opened, click through the buttons' onClick, then
 * step frames. Outcomes are read from the save for postcards, coins and keys, from host.blocks for
 * the input block, and from Top for what lies on the dialog layer. Much of what a click starts
 * plays over frames, so the app has to be stepped before later states are checked.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "boardgame/BoardGamePostcardView.h"
#include "boardgame/BoardGameRandom.h"
#include "boardgame/BoardGameResultsView.h"
#include "boardgame/BoardGameRewardsView.h"
#include "boardgame/BoardGameView.h"
#include "boardgame/LootBoxTuning.h"
#include "tests/boardgame/BoardGamePagesFixture.h"
#include "tests/harness/LogCapture.h"

using namespace Talvorin;
using BoardGamePagesTest::Fixture;

namespace {

using Place = BoardGameNodePlace;
using State = PostcardData::PostCardState;

// Builds a record in whatever state and amount a test needs, so it can begin in the middle of a
// postcard's life without winning one first. mbNew holds one of several states here, not a yes or
// no.
PostcardData Saved(BoardGameCharacter character, Place place, State state, std::int32_t amount, bool day = true) {
    PostcardData p;
    p.mCharacter = character;
    p.mPlace = place;
    p.mbNew = state;
    p.mAmount = amount;
    p.mbIsDay = day;
    return p;
}

class PagesTest : public Fixture {
protected:
    // The base goes first, because appSave comes from it. The avatar is stored before the view
    // opens, so the view starts with a figure already in the save. If Open returned null, the
    // fatal failure would keep gtest from running the test body.
    void SetUp() override {
        Fixture::SetUp();
        appSave->GetBoardGameSaveData().mAvatarId = BoardGameAvatarType::Magician;
        view = BoardGameView::Open();
        ASSERT_NE(view, nullptr);
    }
    template <class T>
    T* Page(BoardGameView::BoardGameSubView sub) const {
        // The cast is unchecked, so the caller must name the type that the sub view really has.
        // The rewards page and the gallery are both a BoardGameRewardsView.
        return static_cast<T*>(view->GetView(sub));
    }
    // Presses a button on the topmost dialog and gives the outcome 30 frames to play out. It fails
    // when no dialog is up or the button is hidden, so a call also proves that the dialog
    // appeared. A failed ASSERT leaves only Press, and the calling test runs on.
    void Press(ModalButton button) {
        auto* dialog = Top<ModalDialog>();
        ASSERT_NE(dialog, nullptr);
        // Whatever is not one of the two named green buttons ends up as redButton0.
        Engine::Ref<Engine::Button> target = button == ModalButton::GreenButton0   ? dialog->greenButton0
                                             : button == ModalButton::GreenButton1 ? dialog->greenButton1
                                                                                   : dialog->redButton0;
        ASSERT_TRUE(target && target->gameObject().activeSelf());
        target->onClick.Invoke();
        app->StepFrames(30);
    }
    BoardGameView* view = nullptr;
};

class ResultsTest : public PagesTest {
protected:
    // Builds a win for Kesh in which the heart count follows from the list: three locations give
    // Kesh 3 and Vilme 0.
    BoardGameResultsSummary Win(std::vector<BoardGamePlayer::HeartLocation> hearts) {
        BoardGameResultsSummary summary;
        summary.win = true;
        BoardGamePlayer::HeartContainer winning;
        winning.character = BoardGameCharacter::Kesh;
        // The count has to be taken before the list is moved on the next line, since a moved-from
        // vector can no longer be relied on for its size.
        winning.amount = static_cast<std::int32_t>(hearts.size());
        winning.heartLocations = std::move(hearts);
        summary.winning = winning;
        summary.hearts = {{BoardGameCharacter::Kesh, winning.amount}, {BoardGameCharacter::Vilme, 0}};
        return summary;
    }
    // The fixed seed makes the draw the same on each run. The tests still read the drawn postcard
    // from Drawn() instead of expecting a certain one.
    BoardGameRandom stream{7};
};

// The summary has no winning player, so there is nothing to draw. The back button is the continue
// button itself, so going back takes the same way out as going on.
TEST_F(ResultsTest, ALossShowsTheLossAndLandsOnTheLandingPageWithNothingAwarded) {
    BoardGameResultsSummary summary;
    summary.hearts = {{BoardGameCharacter::Kesh, 1}};
    auto* results = BoardGameResultsView::Show(view, summary, stream);
    ASSERT_NE(results, nullptr);
    EXPECT_EQ(results->GetBackButton(), results->continueButton.Get());
    results->continueButton->onClick.Invoke();
    Press(ModalButton::GreenButton1);
    EXPECT_EQ(view->activeChild.Get(), view->introView.Get());
    EXPECT_EQ(appSave->Coins(), 0);
    EXPECT_TRUE(appSave->Postcards().empty());
    EXPECT_EQ(Top<BoardGameResultsView>(), nullptr);
}

TEST_F(ResultsTest, AWinSavesTheDrawnPostcardFirstThenTheWheelLandsOnItAndTheRewardsPageFollows) {
    // The name carries both a tag and a placeholder. The win message has its own {1} for the
    // sender, so filling the placeholders one after another would turn the name's {1} into Kesh.
    appSave->SetPlayerName("<i>{1}</i>");
    // Remembered so that the check below sees an upload made by Show itself, before any button is
    // pressed.
    const auto before = uploads.appRequests.size();
    auto* results = BoardGameResultsView::Show(
        view, Win({{Place::TownSquare, true}, {Place::TheForest, true}, {Place::TownSquare, false}}), stream);
    ASSERT_NE(results, nullptr);
    // Three hearts lie on two places. The second TownSquare heart adds no candidate, and its false
    // day flag does not overwrite the true one of the first.
    ASSERT_EQ(results->Candidates().size(), 2u) << "one candidate per place";
    EXPECT_TRUE(results->Candidates()[0].mbIsDay) << "the first heart at a place gives its day flag";
    ASSERT_TRUE(results->Drawn());
    const PostcardData* saved = appSave->GetPostcard(results->Drawn()->mCharacter, results->Drawn()->mPlace);
    ASSERT_NE(saved, nullptr) << "saved before the wheel is even shown";
    EXPECT_EQ(saved->mbNew, State::New);
    EXPECT_GT(uploads.appRequests.size(), before);

    results->continueButton->onClick.Invoke();
    ASSERT_EQ(results->CurrentStep(), BoardGameResultsView::Step::Wheel);
    results->tapButton->onClick.Invoke();
    EXPECT_EQ(host.blocks, 1) << "no input while the wheel turns";
    // The 400 frames are only an upper limit. If the wheel never stopped, the block would still be
    // held and the checks below would fail.
    app->RunUntil([&] { return results->CurrentStep() == BoardGameResultsView::Step::AfterSpin; }, 400);
    EXPECT_EQ(host.blocks, 0);
    // Wheel angle and slice angle cancel out to whole turns when the slice is at the pointer, and
    // fmod drops those turns. A wheel at 990 with a slice at 90 gives 1080, which leaves 0. The 2
    // is the number of candidates on the wheel.
    const float rest =
        std::fmod(results->WheelAngle() + BoardGameResultsView::SliceAngle(results->Target(), 2), 360.0f);
    EXPECT_NEAR(rest, 0.0f, 0.01f) << "the drawn slice rests under the pointer";
    // After a real spin the award follows without another tap, so this only waits.
    app->RunUntil([&] { return results->CurrentStep() == BoardGameResultsView::Step::Award; }, 120);
    ASSERT_NE(Top<ModalDialog>(), nullptr);
    const std::string message = Top<ModalDialog>()->desc->text();
    EXPECT_EQ(message.find("<i>"), std::string::npos) << "the name's tags show as written: " << message;
    EXPECT_NE(message.find("{1}"), std::string::npos) << "a placeholder in the name stays literal: " << message;
    EXPECT_NE(message.find("Kesh sent you a postcard"), std::string::npos) << message;
    Press(ModalButton::GreenButton1);
    EXPECT_EQ(view->activeChild.Get(), view->rewardView.Get());
}

TEST_F(ResultsTest, ClosingTheBoardGameMidSpinTakesThePageAndItsInputBlockAlong) {
    // With a single heart there is one candidate, so the draw must be TheForest and the check at
    // the end can name it.
    auto* results = BoardGameResultsView::Show(view, Win({{Place::TheForest, true}}), stream);
    ASSERT_NE(results, nullptr);
    results->continueButton->onClick.Invoke();
    results->tapButton->onClick.Invoke();
    ASSERT_EQ(host.blocks, 1);
    // Ten frames leave the wheel still turning, so Close has to release a block that is in use.
    // The postcard survives because it was saved in Show.
    app->StepFrames(10);
    view->Close();
    app->StepFrames(3);
    EXPECT_EQ(host.blocks, 0);
    EXPECT_EQ(Top<BoardGameResultsView>(), nullptr);
    EXPECT_EQ(appSave->GetPostcard(BoardGameCharacter::Kesh, Place::TheForest)->mAmount, 1) << "the postcard stays won";
}

TEST_F(ResultsTest, EveryCandidateOwnedPaysTheCoinsAtOnceAndTheWheelDoesNotSpin) {
    tuning.boardGameDefaultCoinReward = 50;
    // One copy of the only candidate is already held, so nothing is left to draw and the default
    // reward of 50 coins is paid instead.
    appSave->AddPostcard(Saved(BoardGameCharacter::Kesh, Place::TownSquare, State::None, 1));
    auto* results = BoardGameResultsView::Show(view, Win({{Place::TownSquare, true}}), stream);
    ASSERT_NE(results, nullptr);
    EXPECT_FALSE(results->Drawn());
    results->continueButton->onClick.Invoke();
    results->tapButton->onClick.Invoke();
    EXPECT_EQ(results->CurrentStep(), BoardGameResultsView::Step::AfterSpin) << "nothing to land on: no spin";
    EXPECT_EQ(host.blocks, 0);
    // This second tap opens the dialog and pays. Closing the dialog must not pay again, so the
    // balance is 50 both before and after the press.
    results->tapButton->onClick.Invoke();
    EXPECT_EQ(appSave->Coins(), 50) << "paid as the dialog opens";
    Press(ModalButton::GreenButton1);
    EXPECT_EQ(appSave->Coins(), 50);
    EXPECT_EQ(view->activeChild.Get(), view->introView.Get());
}

class RewardsTest : public PagesTest {
protected:
    // Sets up one set of two postcards and one box for it. The mapping's index 3 matches the
    // number at the end of the set's name. With a budget of 100, a minimum of 20 coins and a key
    // priced at 30, the claim test can work out its reward exactly.
    void SetUp() override {
        PagesTest::SetUp();
        PostcardSet set;
        set.name = "PostcardSet_3";
        set.collectionStringId = "qv.postcardset.3";
        set.postcards = {{BoardGameCharacter::Kesh, Place::TownSquare, "qv.postcard.kesh.townsquare"},
                         {BoardGameCharacter::Vilme, Place::TheDocks, "qv.postcard.vilme.thedocks"}};
        sets.lootBoxSets = {set};
        boxes = LootBoxTuning::FromJson(
            R"({"mLootBoxes":[{"mName":"b","mBudget":100,"mMinCoinReward":20,"mValidRewardTypes":["Key"]}],)"
            R"("mLootBoxMappings":[{"mSetIndices":[3],"mName":"b"}]})");
        host.Price("key", {{1, 30}});
    }
    // Gives the page its sets, tuning, trinkets and random stream before SetView shows it, because
    // the rows are filled from them. The tuning callback looks at boxes each time it is called, so
    // a test that resets boxes gets null from it. The empty trinket list leaves trinkets out of
    // the rewards.
    BoardGameRewardsView* Open(BoardGameView::BoardGameSubView sub) {
        auto* page = Page<BoardGameRewardsView>(sub);
        page->postcardSetList = sets;
        page->tuning = [this] { return boxes ? &*boxes : nullptr; };
        page->trinkets = std::vector<RewardItem>{};
        page->lootRandom = &random;
        view->SetView(sub);
        return page;
    }
    PostcardSetList sets;
    std::optional<LootBoxTuning> boxes;
    BoardGameRandom random{1};
};

TEST_F(RewardsTest, NewPostcardsAreRevealedOnceWithInputBlockedAndTheFullSetLightsItsBox) {
    appSave->AddPostcard(Saved(BoardGameCharacter::Kesh, Place::TownSquare, State::New, 1));
    appSave->AddPostcard(Saved(BoardGameCharacter::Vilme, Place::TheDocks, State::GotAgain, 1));
    auto* page = Open(BoardGameView::BoardGameSubView::Reward);
    ASSERT_EQ(page->LootBoxRows.size(), 1u);
    auto& row = *page->LootBoxRows[0];
    EXPECT_EQ(row.State(), BoardGameLootBoxRow::LockBoxState::Locked) << "a New postcard keeps the set locked";
    // The reveal starts within two frames of the page showing. By then the new states are already
    // in the save: New has become Unviewed and GotAgain has become None, although the cards are
    // still playing.
    app->StepFrames(2);
    EXPECT_TRUE(page->Revealing());
    EXPECT_EQ(host.blocks, 1);
    EXPECT_EQ(appSave->GetPostcard(BoardGameCharacter::Kesh, Place::TownSquare)->mbNew, State::Unviewed);
    EXPECT_EQ(appSave->GetPostcard(BoardGameCharacter::Vilme, Place::TheDocks)->mbNew, State::None);
    app->RunUntil([&] { return !page->Revealing(); }, 200);
    EXPECT_EQ(host.blocks, 0);
    // The box lights up only after the reveal, when the last New postcard counts as held. The row
    // object stays the same, so the reference taken earlier is still good.
    EXPECT_EQ(row.State(), BoardGameLootBoxRow::LockBoxState::Highlighted);
    EXPECT_TRUE(row.cards[0]->NewBadge->activeSelf()) << "Unviewed keeps its badge until opened";
    EXPECT_FALSE(row.cards[1]->NewBadge->activeSelf());

    // Leaving and coming back shows the page afresh. The first visit left no New or GotAgain state
    // behind, so there is nothing to reveal.
    view->SetView(BoardGameView::BoardGameSubView::Intro);
    view->SetView(BoardGameView::BoardGameSubView::Reward);
    app->StepFrames(3);
    EXPECT_FALSE(page->Revealing()) << "nothing new: nothing plays";
}

TEST_F(RewardsTest, LeavingMidRevealGivesTheInputBack) {
    appSave->AddPostcard(Saved(BoardGameCharacter::Kesh, Place::TownSquare, State::New, 1));
    Open(BoardGameView::BoardGameSubView::Reward);
    app->StepFrames(2);
    ASSERT_EQ(host.blocks, 1);
    // No frame is stepped after this, so hiding the page has to give the block back at once and
    // not when the reveal's time is up.
    view->SetView(BoardGameView::BoardGameSubView::Intro);
    EXPECT_EQ(host.blocks, 0);
}

TEST_F(RewardsTest, ClaimingUsesUpTheSetThenGrantsOnceAndTheGalleryStillShowsIt) {
    appSave->AddPostcard(Saved(BoardGameCharacter::Kesh, Place::TownSquare, State::Unviewed, 1));
    appSave->AddPostcard(Saved(BoardGameCharacter::Vilme, Place::TheDocks, State::None, 2));
    auto* page = Open(BoardGameView::BoardGameSubView::Reward);
    auto& row = *page->LootBoxRows[0];
    ASSERT_EQ(row.State(), BoardGameLootBoxRow::LockBoxState::Highlighted);

    // The starting number of keys is not set here, so the reward is checked as a difference.
    const auto keys = appSave->Keys();
    row.lootBoxBtn->onClick.Invoke();
    // The button goes dead with the first click, so a second click cannot start another claim for
    // the same copies.
    EXPECT_FALSE(row.lootBoxBtn->interactable());
    Press(ModalButton::GreenButton1); // claim
    ASSERT_NE(Top<ModalDialog>(), nullptr) << "the first claim explains itself";
    EXPECT_TRUE(appSave->GetBoardGameSaveData().mQVFileData.showedLootBoxClaimInfo);
    EXPECT_EQ(appSave->Coins(), 0) << "nothing granted before the answer";
    const auto before = uploads.appRequests.size();
    Press(ModalButton::GreenButton0); // to the gallery
    // The budget of 100 buys two keys at 30 each and leaves 40 coins. A third key would leave only
    // 10, less than the minimum of 20.
    EXPECT_EQ(appSave->Keys(), keys + 2);
    EXPECT_EQ(appSave->Coins(), 40);
    // A claim takes one copy of each postcard in the set: Kesh goes from 1 to 0 and Vilme from 2
    // to 1.
    EXPECT_EQ(appSave->GetPostcard(BoardGameCharacter::Kesh, Place::TownSquare)->mAmount, 0);
    EXPECT_EQ(appSave->GetPostcard(BoardGameCharacter::Vilme, Place::TheDocks)->mAmount, 1);
    EXPECT_EQ(uploads.appRequests.size(), before + 1) << "one upload for the whole claim";
    ASSERT_EQ(view->activeChild.Get(), view->galleryView.Get());

    auto* gallery = Open(BoardGameView::BoardGameSubView::Gallery);
    EXPECT_FALSE(gallery->LootBoxRows[0]->lootBoxContainer->activeSelf());
    EXPECT_FALSE(gallery->LootBoxRows[0]->cards[0]->Locked()) << "seen is enough for the gallery";
    // Vilme's copy is still held but Kesh's is gone, and one missing postcard is enough to lock
    // the whole set again.
    auto* rewards = Open(BoardGameView::BoardGameSubView::Reward);
    EXPECT_TRUE(rewards->LootBoxRows[0]->cards[0]->Locked()) << "no copy left: locked on the rewards page";
    EXPECT_EQ(rewards->LootBoxRows[0]->State(), BoardGameLootBoxRow::LockBoxState::Locked);
}

TEST_F(RewardsTest, AMissingTuningRefusesTheClaimAndTheBoxStaysClaimable) {
    Testing::LogCapture logs;
    // Reset before the page opens, so the page's callback returns null when the claim asks for its
    // tuning. The refusal comes before any copy is taken.
    boxes.reset();
    appSave->AddPostcard(Saved(BoardGameCharacter::Kesh, Place::TownSquare, State::None, 1));
    appSave->AddPostcard(Saved(BoardGameCharacter::Vilme, Place::TheDocks, State::None, 1));
    auto* page = Open(BoardGameView::BoardGameSubView::Reward);
    auto& row = *page->LootBoxRows[0];
    row.lootBoxBtn->onClick.Invoke();
    EXPECT_EQ(Top<ModalDialog>(), nullptr);
    EXPECT_TRUE(row.lootBoxBtn->interactable());
    EXPECT_EQ(appSave->GetPostcard(BoardGameCharacter::Kesh, Place::TownSquare)->mAmount, 1);
}

TEST_F(RewardsTest, APostcardOpensWithTheEscapedNameAndItsFirstDismissExplainsTheRewards) {
    appSave->SetPlayerName("<b>Ren</b>");
    appSave->AddPostcard(Saved(BoardGameCharacter::Kesh, Place::TownSquare, State::Unviewed, 1));
    auto* page = Open(BoardGameView::BoardGameSubView::Reward);
    app->StepFrames(2);
    // Opening the card is what turns Unviewed into None and removes the badge, before it is
    // dismissed.
    page->LootBoxRows[0]->cardBtnList[0]->onClick.Invoke();
    auto* card = Top<BoardGamePostcardView>();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(appSave->GetPostcard(BoardGameCharacter::Kesh, Place::TownSquare)->mbNew, State::None);
    EXPECT_FALSE(page->LootBoxRows[0]->cards[0]->NewBadge->activeSelf());
    const std::string message = card->PostcardMessage->text();
    EXPECT_EQ(message.find("<b>"), std::string::npos) << message;
    EXPECT_NE(message.find("Ren"), std::string::npos) << message;
    EXPECT_NE(message.find("{1}"), std::string::npos) << "an extra placeholder stays literal: " << message;
    // The sheet has the place as Town <b>Square</b>. The tags are gone and only then does the
    // upper case text match.
    EXPECT_EQ(card->CardTitle->text(), "TOWN SQUARE") << "the place's name without its tags, in upper case";
    // Turned to its other side, the card still offers its dismiss button as the back button.
    card->FlipBtn->onClick.Invoke();
    EXPECT_FALSE(card->ShowsFront());
    ASSERT_EQ(card->GetBackButton(), card->DismissBtn.Get());
    card->GetBackButton()->onClick.Invoke();
    app->StepFrames(30);
    EXPECT_EQ(Top<BoardGamePostcardView>(), nullptr);
    EXPECT_TRUE(appSave->GetBoardGameSaveData().mQVFileData.showedRewardInfo);
    Press(ModalButton::GreenButton0);

    // The card opens a second time, but showedRewardInfo is now set, so its dismissal brings up no
    // dialog.
    page->LootBoxRows[0]->cardBtnList[0]->onClick.Invoke();
    Top<BoardGamePostcardView>()->DismissBtn->onClick.Invoke();
    app->StepFrames(30);
    EXPECT_EQ(Top<ModalDialog>(), nullptr) << "the explanation shows once";

    // The second card is Vilme's, which was never added to the save.
    page->LootBoxRows[0]->cardBtnList[1]->onClick.Invoke();
    EXPECT_EQ(Top<BoardGamePostcardView>(), nullptr) << "a postcard not held only tells how to win it";
    EXPECT_NE(Top<ModalDialog>(), nullptr);
}

TEST(LootBoxTuningCurrentTest, TitleDataReplacesTheBuiltInTuningOnlyWhenWellFormed) {
    Testing::LogCapture logs;
    // One title data text, or none at all, and the name of the box that set 1 must then get.
    struct Case {
        std::optional<std::string> text;
        const char* boxOfSet1;
    };
    const std::string good =
        R"({"mLootBoxes":[{"mName":"x","mBudget":10,"mMinCoinReward":5,"mValidRewardTypes":["Key"]}],)"
        R"("mLootBoxMappings":[{"mSetIndices":[1],"mName":"x"}]})";
    // The built-in tuning gives set 1 the box named small, so that name means the text was refused
    // as a whole. Refused are a top level that is not an object, missing mappings, a negative
    // budget and a box that is a plain number.
    for (const Case& c : {
             Case{std::nullopt, "small"},
             Case{good, "x"},
             Case{std::string("[1]"), "small"},
             Case{std::string(R"({"mLootBoxes":[]})"), "small"},
             Case{std::string(R"({"mLootBoxes":[{"mName":"x","mBudget":-5,"mMinCoinReward":5,)"
                              R"("mValidRewardTypes":[]}],"mLootBoxMappings":[{"mSetIndices":[1],"mName":"x"}]})"),
                  "small"},
             Case{std::string(R"({"mLootBoxes":[7],"mLootBoxMappings":[]})"), "small"},
         }) {
        const LootBoxItem* box = LootBoxTuning::Current(c.text).GetLootBox("PostcardSet_1");
        ASSERT_NE(box, nullptr) << c.text.value_or("(none)");
        EXPECT_EQ(box->mName, c.boxOfSet1) << c.text.value_or("(none)");
    }
}

} // namespace
